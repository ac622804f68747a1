/*
 * Tests climbing the city levels, the rewards and records that follow, and the warnings and unlock
 * notices shown to the player. Most cases use a new city on a real system map in a scene without a
 * display, with hooks that count money changes, snapshots and settings writes. Levels are gained
 * through the parsed "level-up" command, so requirements, refusals and side effects are checked
 * together. The events queued in the city show what the player would be told, and tests clear that
 * queue before a step whose messages they compare.
 */
#include "construction/construction_verbs.h"
#include "construction/ui_hooks.h"
#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "localisation/language_data.h"
#include "startup/asset_files.h"
#include "startup/headless_city_run.h"
#include "startup/load_map_manager.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"
#include "state/save_codec.h"
#include "tables/big_build_static_data.h"
#include "windows/city_level.h"
#include "windows/scene_windows.h"
#include "windows/warnings.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// Loads a system map into a fresh city. A read or parse failure is recorded and the function goes
// on with empty data, because gtest's ASSERT macros cannot be used in a function that returns a
// value.
state::GameData NewCityOn(const std::string& mapName) {
    std::optional<startup::Bytes> bytes = startup::ReadAssetResource(startup::SystemMapResource(mapName));
    EXPECT_TRUE(bytes);
    startup::MapLoad load = startup::MapIOManager::LoadMapFile(bytes ? *bytes : startup::Bytes{}, mapName);
    EXPECT_TRUE(load.map) << load.error;
    state::GameData city;
    city.mapData = startup::MapDataFromFile(load.map ? *load.map : map::MapFile{});
    city.MapSize = city.mapData->Size;
    city.CityName = "Quayside";
    return city;
}

// A new city on System_Map2 in a built game scene, its money changes, snapshots and settings
// writes counted.
class CityLevelInGameScene : public ::testing::Test {
protected:
    CityLevelInGameScene() : run(NewCityOn("System_Map2"), false, veltrane::testing::PartsUnderTest()) {
        EXPECT_EQ(run.Build(), std::nullopt);
        game::GameContext& context = run.Context();
        // Keeps each amount in order, so a test can tell one payment from several that add up to
        // the same sum.
        context.Get<economy::MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
        auto& record = context.Get<construction::UiHooks>().RecordTimeMachine;
        // Wraps the installed hook and does not replace it: the old function is copied into the
        // capture before the assignment, then called after counting, so real snapshots are still
        // taken.
        record = [this, taken = record] {
            ++snapshots;
            taken();
        };
        // This hook is replaced outright, so saving the settings is counted and nothing more is
        // done.
        context.Get<economy::EconomyServices>().hooks.saveSettings = [this] { ++settingsWrites; };
    }
    // Goes through the parser and RunCommand, so the refusal returned is what a typed command
    // would give; an empty result means the level rose. std::get throws if the text did not parse
    // into a command.
    std::optional<game::Refusal> LevelUp() {
        game::CommandVerbs verbs;
        economy::RegisterCityLevelVerbs(verbs);
        game::CommandParse parsed = verbs.Parse(std::vector<std::string>{"level-up"});
        return game::RunCommand(run.Context(), *std::get<std::unique_ptr<game::Command>>(parsed)).refusal;
    }
    // Encodes the whole city as it would be saved, so one comparison shows whether anything in the
    // saved state changed.
    std::vector<uint8_t> Encoded() {
        const state::ByteBuffer bytes = state::EncodeCity(run.City());
        return std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size());
    }
    std::string T(std::string_view key) { return localisation::LanguageOf(run.Context()).trans(key); }
    // The queued events as "Type Person".
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const auto& event : run.City().ListEventData.Get()) {
            events.push_back(event->Type.str() + (event->PeopleName.empty() ? "" : " " + event->PeopleName.str()));
        }
        return events;
    }
    // The values are large enough for each climb made in these tests, up to level 11, so a refusal
    // after this call comes from something other than a missing requirement.
    void MeetEveryRequirement() {
        run.City().mapData->Population = 1e8f;
        run.City().AverageMayorScore = 100;
        run.City().MaxLandPrice = 1e6f;
        run.City().TotalGDP = 1e13f;
    }

    startup::HeadlessCityRun run;
    std::vector<float> ledger;
    int snapshots = 0;
    int settingsWrites = 0;
};

TEST_F(CityLevelInGameScene, ANewCityThatMeetsTheFirstLevelClimbsOnceAndIsThenRefused) {
    state::GameData& city = run.City();
    ASSERT_EQ(city.NowCityLevel, 0);
    std::optional<game::Refusal> refused = LevelUp();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->alertKey, economy::kRequirementUnmet);
    // The refusal carries the values for its message as placeholder pairs: first the name of the
    // unmet requirement, then the amount needed.
    const std::vector<std::pair<std::string, std::string>> values{{"{Requirement}", T("Population")}, {"{Need}", "1000"}};
    EXPECT_EQ(refused->values, values);

    city.mapData->Population = 1000;  // the need itself counts as met
    CityLevelWindowState window;
    const CityLevelView before = RefreshCityLevelWindow(run.Context(), window);
    ASSERT_EQ(before.lines.size(), 1u);
    EXPECT_TRUE(before.lines[0].met);
    EXPECT_EQ(before.lines[0].figures + before.lines[0].mark, "1000/1000(✓)");
    EXPECT_EQ(before.lines[0].markColour.g, 1);
    EXPECT_TRUE(before.upgradeEnabled);
    // Opening the window with the requirement met queues two sayings from the secretary, asking
    // the player to submit.
    EXPECT_EQ(Events(), (std::vector<std::string>{"PeopleSay Secretary", "PeopleSay Secretary"}));
    RefreshCityLevelWindow(run.Context(), window);
    EXPECT_EQ(Events().size(), 2u);  // the submission is asked for once
    // Emptied so that the list compared after the climb holds the events of the climb alone.
    city.ListEventData->clear();

    const float money = city.Money;
    ASSERT_EQ(LevelUp(), std::nullopt);
    EXPECT_EQ(city.NowCityLevel, 1);
    EXPECT_EQ(ledger, std::vector<float>{100000});
    EXPECT_EQ(city.Money, money + 100000);
    EXPECT_EQ(city.CitizenHonor, 1);
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(settingsWrites, 0);  // level 1 passes no map
    // Ten events in order: one from the secretary at 0, six from the president at 1 to 6, the
    // animation at 7, and two more from the secretary at 8 and 9.
    std::vector<std::string> expected{"PeopleSay Secretary"};
    expected.insert(expected.end(), 6, "PeopleSay President");
    expected.insert(expected.end(), {"LevelUpAnimation", "PeopleSay Secretary", "PeopleSay Secretary"});
    EXPECT_EQ(Events(), expected);
    const auto& events = city.ListEventData.Get();
    // Event 2 is the president's second saying, which names the city; event 8 is the secretary's
    // first after the animation, which names the new level's title.
    EXPECT_NE(events[2]->Content.str().find("Quayside"), std::string::npos);
    EXPECT_NE(events[8]->Content.str().find(T("小型村庄")), std::string::npos);

    // The rewards just reached: the award and every building the level unlocks.
    const AwardListView award = AwardList(run.Context(), false);
    EXPECT_EQ(award.level, 1);
    EXPECT_TRUE(award.showConfirmButton && award.showHeader && !award.showCloseButton);
    ASSERT_FALSE(award.lines.empty());
    EXPECT_EQ(award.lines[0].icon, "Tax");
    EXPECT_EQ(award.lines[0].text.find(T("奖励金")), 0u);
    std::vector<std::string> unlocked;
    // The expected buildings are read from the building table, so the test follows the data. The
    // comparison also fixes their order, which must be that of the table.
    tables::BigBuildStaticData::ForEachRecord([&](const tables::TableRecord& record) {
        if (record.Int32("UnlockLevel") == 1) unlocked.push_back("Building/" + std::string(record.Text("Name")));
    });
    ASSERT_FALSE(unlocked.empty());
    std::vector<std::string> pictures;
    // Lines without a picture, such as the award itself, are left out so that the buildings alone
    // are compared.
    for (const AwardLine& line : award.lines) {
        if (!line.picture.empty()) pictures.push_back(line.picture);
    }
    EXPECT_EQ(pictures, unlocked);
    // The preview of level 2 brings the time machine and the batch tools.
    const AwardListView next = AwardList(run.Context(), true);
    EXPECT_EQ(next.level, 2);
    EXPECT_TRUE(next.showCloseButton && !next.showConfirmButton);
    const auto shows = [&](std::string_view key) {
        return std::any_of(next.lines.begin(), next.lines.end(), [&](const AwardLine& l) { return l.text == T(key); });
    };
    EXPECT_TRUE(shows("解锁时光机") && shows("解锁批量建造功能") && shows("解锁批量拆除功能"));

    // Level 2 asks for 5000 residents: refused with that, and nothing changes.
    const std::vector<uint8_t> encoded = Encoded();
    refused = LevelUp();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->alertKey, economy::kRequirementUnmet);
    // Entry 1 is the "{Need}" pair.
    EXPECT_EQ(refused->values[1].second, "5000");
    EXPECT_EQ(Encoded(), encoded);
    EXPECT_EQ(ledger.size(), 1u);
    EXPECT_EQ(snapshots, 1);
}

TEST_F(CityLevelInGameScene, LevelNineOnNormalRecordsThePassedMapOnceAndTheLastLevelIsRefused) {
    state::GameData& city = run.City();
    // Difficulty 0 is normal. Passing on it also counts for easy, so the general, easy and normal
    // lists gain the map while the hard list does not.
    city.GameDifficulty = 0;
    city.NowCityLevel = 8;
    MeetEveryRequirement();
    ASSERT_EQ(LevelUp(), std::nullopt);
    EXPECT_EQ(city.NowCityLevel, 9);
    state::SystemData& settings = economy::SettingsOf(run.Context());
    for (const auto* list : {&settings.PassMapList, &settings.EasyPassMapList, &settings.NormalPassMapList}) {
        ASSERT_TRUE((*list)->contains("System_Map2"));
        // The value stored for the map is the city's date when it was passed.
        EXPECT_EQ(*(*list)->find("System_Map2"), city.Date);
    }
    EXPECT_FALSE(settings.HardPassMapList->contains("System_Map2"));
    EXPECT_EQ(settingsWrites, 1);

    // Two more climbs reach 11, the last level. The settings are not written again, since the map
    // was already recorded at level 9.
    ASSERT_EQ(LevelUp(), std::nullopt);
    ASSERT_EQ(LevelUp(), std::nullopt);
    EXPECT_EQ(city.NowCityLevel, 11);
    EXPECT_EQ(settingsWrites, 1);
    CityLevelWindowState window;
    const CityLevelView last = RefreshCityLevelWindow(run.Context(), window);
    EXPECT_TRUE(last.atLastLevel);
    EXPECT_FALSE(last.upgradeEnabled);
    // At the last level the window shows the maximum notice and the level's title in place of
    // requirements, and the command is refused with the same key.
    EXPECT_EQ(last.levelMaxText, T(economy::kLevelMax) + "\n" + T("大都会"));
    const std::optional<game::Refusal> refused = LevelUp();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->alertKey, economy::kLevelMax);
}

TEST_F(CityLevelInGameScene, TheCityHallAndEachLevelUpTakeASnapshotOfEveryTile) {
    state::GameData& city = run.City();
    const std::size_t tiles = city.mapData->TileDataList->size();
    game::CommandVerbs verbs;
    construction::RegisterConstructionVerbs(verbs);
    // Starts in the middle of the map and walks forward to the first land tile, as the city hall
    // cannot stand on water.
    std::size_t at = tiles / 2;
    while (at < tiles && !(*city.mapData->TileDataList)[at]->IsLand()) ++at;
    ASSERT_LT(at, tiles);
    const int32_t hall = (*city.mapData->TileDataList)[at]->ID;
    game::CommandParse parsed = verbs.Parse(std::vector<std::string>{"city-hall", std::to_string(hall)});
    ASSERT_TRUE(game::RunCommand(run.Context(), *std::get<std::unique_ptr<game::Command>>(parsed)).Succeeded());
    // Placing the city hall took the first snapshot, so the level-up below must add a second.
    ASSERT_EQ(city.SimpleTileDataDict->size(), 1u);

    city.mapData->Population = 1000;
    city.Date = 75;
    ASSERT_EQ(LevelUp(), std::nullopt);
    ASSERT_EQ(city.SimpleTileDataDict->size(), 2u);
    // Snapshots are keyed by the order in which they were taken: 0 for the city hall and 1 for the
    // level-up.
    const auto& first = **city.SimpleTileDataDict->find(0);
    const auto& second = **city.SimpleTileDataDict->find(1);
    ASSERT_EQ(second.size(), tiles);
    EXPECT_EQ(first[0]->CityLevel, 0);
    EXPECT_EQ(second[0]->CityLevel, 1);  // taken after the level rose
    EXPECT_EQ(second[0]->Date, 75);
    for (std::size_t i = 0; i < tiles; ++i) {
        const state::TileData& tile = *(*city.mapData->TileDataList)[i];
        // Entry i of a snapshot describes tile i of the map and is named by its coordinates, as in
        // "3+4" for column 3, row 4.
        EXPECT_EQ(second[i]->Name.str(), std::to_string(int32_t(tile.CorX)) + "+" + std::to_string(int32_t(tile.CorY)));
        EXPECT_EQ(second[i]->BlockType, tile.BlockType);
        EXPECT_EQ(second[i]->TerrainType, tile.TerrainType);
    }
    // A run without a map view keeps the pictures unnamed.
    EXPECT_EQ(second[at]->BlockType.str(), "Gov");
    EXPECT_EQ(second[at]->GridImage.str(), "None");
}

TEST_F(CityLevelInGameScene, WithTheSayingsSkippedOnlyTheAnimationAndTheCongratulationQueue) {
    state::GameData& city = run.City();
    city.mapData->Population = 1000;
    economy::SettingsOf(run.Context()).SkipCityLevelUpSay = true;
    city.ListEventData->clear();
    ASSERT_EQ(LevelUp(), std::nullopt);
    // Of the ten events an ordinary first climb queues, these two remain: the animation and one
    // saying from the secretary.
    EXPECT_EQ(Events(), (std::vector<std::string>{"LevelUpAnimation", "PeopleSay Secretary"}));
}

TEST(PassedMaps, ALevelTenCityOpenedOnHardIsRecordedWhenTheGameSceneIsBuilt) {
    state::GameData city = NewCityOn("System_Map2");
    city.NowCityLevel = 10;
    city.GameDifficulty = 1;
    city.Date = 1200;
    startup::HeadlessCityRun run(std::move(city), false, veltrane::testing::PartsUnderTest());
    // Installed before Build, because the passed map is recorded while the scene is being built.
    InstallSceneWindows(run.Context());
    ASSERT_EQ(run.Build(), std::nullopt);
    const state::SystemData& settings = economy::SettingsOf(run.Context());
    // Level 10 is past the 9 that counts as passing, and difficulty 1 is hard, so all four lists
    // gain the map with the city's date, 1200.
    for (const auto* list : {&settings.PassMapList, &settings.EasyPassMapList, &settings.NormalPassMapList,
                             &settings.HardPassMapList}) {
        ASSERT_TRUE((*list)->contains("System_Map2"));
        EXPECT_EQ(*(*list)->find("System_Map2"), 1200);
    }
}

TEST_F(CityLevelInGameScene, ANewCityWarnsOfPowerWaterAndTheCityHall) {
    state::GameData& city = run.City();
    // A new city's research stands paused until its lab is built, so it is not idle yet.
    const std::vector<std::string> fresh{"LackOfEletric", "LackOfWater", "NoCityHall"};
    EXPECT_EQ(RebuildWarnings(run.Context()), fresh);
    city.PauseResearch = false;
    const std::vector<std::string> withLab{"ResearchIdle", "LackOfEletric", "LackOfWater", "NoCityHall"};
    EXPECT_EQ(RebuildWarnings(run.Context()), withLab);
    // The button shows a single warning. It picks "NoCityHall", last in the list, over the three
    // before it, so the choice goes by urgency and not by position.
    const WarningButtonView button = WarningButton(run.Context(), withLab);
    EXPECT_EQ(button.icon, "InfoRed");
    ASSERT_TRUE(button.shown);
    EXPECT_EQ(button.shown->text, T("NoCityHall"));
    const std::vector<WarningLine> lines = WarningWindowLines(run.Context(), withLab);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].icon, "InfoBlue");
    EXPECT_EQ(ClickWarning(city, {"ResearchIdle"}).openWindow, "ResearchWindow");
    // With no warnings the window still gets one line, saying that nothing needs attention.
    const std::vector<WarningLine> none = WarningWindowLines(run.Context(), {});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].text, T("暂无需要注意的事项"));
}

TEST_F(CityLevelInGameScene, AShortfallAndABankruptcyMakeTheSecretarySpeakOncePerCity) {
    state::GameData& city = run.City();
    city.ListEventData->clear();
    // Asking rebuilds the warnings, and the rebuild can set flags and queue sayings. Each call is
    // therefore a step of the test and not just a question.
    const auto holds = [&](std::string_view key) {
        const std::vector<std::string>& warnings = RebuildWarnings(run.Context());
        return std::find(warnings.begin(), warnings.end(), key) != warnings.end();
    };
    // 2400 at a loss of 99 a month lasts just over 24 months, counted as 25, which gives no
    // warning. At a loss of 100 it lasts exactly 24, and the warning appears.
    city.Money = 2400;
    city.Balance = -99;
    EXPECT_FALSE(holds("FiscalShortfall"));  // 25 months
    city.Balance = -100;
    EXPECT_TRUE(holds("FiscalShortfall"));
    EXPECT_NE(DetailOf(run.Context(), "FiscalShortfall").text.find("24"), std::string::npos);
    EXPECT_TRUE(city.IsFirstBankruptIn24Month);
    EXPECT_EQ(city.ListEventData->size(), 3u);
    // The city recovers and falls short again. The warning comes back, but the first-time flag
    // keeps the queue at 3 events.
    city.Balance = 10;
    EXPECT_FALSE(holds("FiscalShortfall"));
    city.Balance = -100;
    EXPECT_TRUE(holds("FiscalShortfall"));
    EXPECT_EQ(city.ListEventData->size(), 3u);

    // Money of exactly 0 already counts as bankrupt, and that warning takes the place of the
    // shortfall. Its sayings raise the queue from 3 to 7.
    city.Money = 0;
    EXPECT_TRUE(holds("Bankrupt"));
    EXPECT_FALSE(holds("FiscalShortfall"));
    EXPECT_TRUE(city.IsBankrupt);
    EXPECT_EQ(city.ListEventData->size(), 7u);
    city.Money = 100;
    // The answer is ignored: the call is made so that the rebuild sees the city solvent again
    // before the second bankruptcy, which must queue nothing new.
    holds("Bankrupt");
    city.Money = -5;
    EXPECT_TRUE(holds("Bankrupt"));
    EXPECT_EQ(city.ListEventData->size(), 7u);
}

TEST_F(CityLevelInGameScene, ACityOpenedAtLevelSixIsToldOfTheTimeMachineThenOfTheOfficerOnce) {
    // Level 1 is below the first unlock, so there is no notice. The jump to 6 passes both unlocks
    // at once, and they are handed out one per call, in the order they unlock.
    run.City().NowCityLevel = 1;
    EXPECT_EQ(TakeUnlockNotice(run.Context()), std::nullopt);
    run.City().NowCityLevel = 6;
    EXPECT_EQ(TakeUnlockNotice(run.Context()), T("时光机已解锁"));
    EXPECT_EQ(TakeUnlockNotice(run.Context()), T("政府官员已解锁"));
    EXPECT_EQ(TakeUnlockNotice(run.Context()), std::nullopt);
    // These flags belong to the city, which is why a third call finds nothing left to tell.
    EXPECT_TRUE(run.City().IsTimeMachineAlertShowed && run.City().IsOfficeUnlockAlertShowed);
}

TEST(Warnings, SurplusRatesAndTheTradeCentre) {
    EXPECT_EQ(ResourceRate(0, 0), 0);
    // The rate is the surplus as a percentage of production: (100 - 98) / 100 gives 2. A demand of
    // -100 would give 200 but the result stays at 100, and no production at all gives 0 without a
    // division.
    EXPECT_EQ(ResourceRate(100, 98), 2);
    EXPECT_EQ(ResourceRate(100, -100), 100);
    state::GameData city;
    // Set so that the missing city hall does not add its own warning to the lists compared below.
    city.mapData->HaveGov = true;
    city.TotalProduceDict->insert_or_assign("Eletric", 100);
    city.TotalDemandDict->insert_or_assign("Eletric", 98);
    city.TotalProduceDict->insert_or_assign("Water", 100);
    city.TotalDemandDict->insert_or_assign("Water", 97);
    // Electricity has a surplus of 2 percent and is warned of; water has 3 percent and is not, so
    // the limit lies between them.
    EXPECT_EQ(WarningKeys(city), std::vector<std::string>{"LackOfEletric"});
    // From level 1 the city is also told to build a trade centre, after the shortage warnings.
    city.NowCityLevel = 1;
    EXPECT_EQ(WarningKeys(city), (std::vector<std::string>{"LackOfEletric", "BuildTradeCenter"}));
}

}  // namespace
}  // namespace veltrane::windows
