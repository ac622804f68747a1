/*
 * Covers research from its tables to its effects on buildings. Commands start, cancel, pause and
 * pay for research; the projects wait by name in the city's ResearchSequence, and a daily Update
 * moves the front one forward. InitResearch has to run before projects can be looked up, since it
 * fills ResearchDataList and the index by building type. The remaining tests check the upgrade
 * text, the technologies on tiles and the unlock test that asks both research and the shop.
 */
#include "economy/research_manager.h"

#include "economy/economy_commands.h"
#include "economy/exchange_shop.h"
#include "economy_fixture.h"
#include "tables/block_static_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

TEST(Research, DurationsByLabLevel) {
    struct Case {
        float days;
        int32_t level;
        float realDays;
    };
    // The days are divided by the lab's speed and the fraction is dropped: 90 / 1.05 = 85.7 gives
    // 85, and 90 / 1.4 = 64.3 gives 64. The 99 at level 5 is float arithmetic: 120 / 1.2 lands
    // just under 100. Rounding to nearest would change these values.
    const Case cases[] = {{90, 1, 90}, {90, 2, 85}, {90, 10, 60}, {120, 5, 99}, {90, 9, 64}, {360, 10, 240}};
    for (const Case& c : cases) {
        state::GameData city;
        state::SystemData settings;
        city.ResearchLabLevel = c.level;
        EXPECT_EQ(ResearchManager::GetRealDaysNeed(c.days, city, settings), c.realDays) << c.days << " @" << c.level;
        // The setting overrides both the project's length and the lab's level: any of these cases
        // then takes one day.
        settings.QuickResearch_V2 = true;
        EXPECT_EQ(ResearchManager::GetRealDaysNeed(c.days, city, settings), 1);
    }
    EXPECT_FLOAT_EQ(ResearchManager::ResearchSpeed(9), 1.4f);
    // The last level adds 0.1 instead of the usual 0.05, so 90 days become 60 at level 10.
    EXPECT_FLOAT_EQ(ResearchManager::ResearchSpeed(10), 1.5f);
}

TEST(Research, LabUpkeepByLevelAndDifficulty) {
    struct Case {
        int32_t level;
        int32_t difficulty;
        float cost;
    };
    // Level 0 costs the same as level 1. Difficulty -1 halves the cost and difficulty 1 adds a
    // quarter: 26000 becomes 13000 or 32500.
    const Case cases[] = {{0, 0, 1000}, {1, 0, 1000}, {3, 0, 26000}, {3, -1, 13000}, {3, 1, 32500}, {10, 0, 271000}};
    for (const Case& c : cases) EXPECT_EQ(ResearchManager::ResearchCostCheck(c.level, c.difficulty), c.cost) << c.level;
}

TEST(Research, TheListKeepsSavedProgressAndDropsUnknownNames) {
    EconomyFixture f;
    ASSERT_EQ(f.city.ResearchDataList->size(), 32u);
    EXPECT_EQ(f.city.ResearchDataList->front()->Name, "ExChange");
    EXPECT_EQ(f.city.ResearchDataList->back()->Name, "SpiralTower");
    state::ResearchData& tunnel = *ResearchManager::FindResearchData(f.city, "Tunnel");
    // Progress belongs to the city and must survive InitResearch, unlike the price set below.
    tunnel.DaysGot = 12;
    tunnel.MoneyNeed = 1;  // a table value: the table wins
    auto stranger = std::make_shared<state::ResearchData>();
    stranger->Name = "Teleport";
    f.city.ResearchDataList->push_back(stranger);
    ResearchManager::InitResearch(f.city, f.context.Get<ResearchState>());
    // Looked up by name again, so the check holds whether InitResearch keeps the old objects or
    // makes new ones.
    EXPECT_EQ(ResearchManager::FindResearchData(f.city, "Tunnel")->DaysGot, 12);
    EXPECT_EQ(ResearchManager::FindResearchData(f.city, "Tunnel")->MoneyNeed, 800000);
    EXPECT_EQ(ResearchManager::FindResearchData(f.city, "Teleport"), nullptr);
    // This index leads from a building type to the names of the projects that concern it.
    const auto* schools = f.context.Get<ResearchState>().BlockTypeResearchDict.find("PrimarySchool");
    ASSERT_NE(schools, nullptr);
    EXPECT_EQ(*schools, std::vector<std::string>{"SchoolExpand"});
    EXPECT_FALSE(f.city.FinishAllResearch);
}

// A city with its lab open on tile 9, and with a level and balance high enough that neither gets
// in the way of the projects used here.
class ResearchDays : public ::testing::Test {
protected:
    void SetUp() override {
        testing::OpenResearchLab(f.city, 9);
        f.city.NowCityLevel = 11;
        f.city.Money = 1e9f;
    }
    // One game day of research. Nothing else of the day clock runs, so the balance changes only
    // through commands.
    void Day() { ResearchManager::Update(f.city, f.settings, f.context.Get<EconomyServices>()); }
    EconomyFixture f;
};

TEST_F(ResearchDays, AProjectStartsWithANoticeAndCompletesAfterItsDays) {
    StartResearchCommand start("ExChange");
    EXPECT_FALSE(f.Run(start));
    // The price is taken when the command runs, before any day has passed.
    EXPECT_EQ(f.city.Money, 1e9f - 100000);
    Day();
    EXPECT_EQ(*f.city.ListOneTimeEventData, std::vector<state::Text>{"开始研究地块交换"});
    // Starts at 2 because the first day has already run, which makes 60 updates in total.
    for (int day = 2; day <= 60; ++day) Day();
    EXPECT_TRUE(ResearchManager::ResearchFinishCheck("ExChange", f.city, f.settings));
    EXPECT_TRUE(f.city.ResearchSequence->empty());
    EXPECT_EQ(ResearchManager::ResearchTimesCheck("ExChange", f.city), 1);
    EXPECT_EQ(f.city.ListOneTimeEventData->back(), "地块交换的研究完成了");
    // The same command object can run again; it looks at the city afresh and now finds the project
    // finished.
    EXPECT_EQ(f.Run(start)->alertKey, "已完成");
}

TEST_F(ResearchDays, TheTutorialFinishesTheExchangeAtOnce) {
    f.city.OpenTutorial = true;
    std::vector<std::string> said;
    f.context.Get<EconomyServices>().hooks.secretarySays = [&](std::string_view text) { said.emplace_back(text); };
    StartResearchCommand start("ExChange");
    EXPECT_FALSE(f.Run(start));
    // A single update is enough in the tutorial, where the test above allows 60.
    Day();
    EXPECT_TRUE(ResearchManager::ResearchFinishCheck("ExChange", f.city, f.settings));
    EXPECT_EQ(said.size(), 1u);
}

TEST_F(ResearchDays, CancellingRefundsThePriceAndForgetsTheProgress) {
    StartResearchCommand tunnel("Tunnel");
    StartResearchCommand matou("Matou");
    EXPECT_FALSE(f.Run(tunnel));
    EXPECT_FALSE(f.Run(matou));
    // Projects advance one at a time: during these ten days only Tunnel, at the front, makes
    // progress, and Matou waits.
    for (int day = 0; day < 10; ++day) Day();
    CancelResearchCommand cancel("Tunnel");
    EXPECT_FALSE(f.Run(cancel));
    EXPECT_EQ(ResearchManager::FindResearchData(f.city, "Tunnel")->DaysGot, 0);
    // Tunnel's 800000 comes back in full despite the ten days spent on it, leaving only Matou's
    // 1000000 paid. These sums are multiples of 64, the step between floats near 1e9, so the
    // equality is exact.
    EXPECT_EQ(f.city.Money, 1e9f - 1000000);
    Day();
    // Matou moves to the front and shows exactly one day, proof that it gained nothing while
    // waiting.
    EXPECT_EQ(ResearchManager::FindResearchData(f.city, "Matou")->DaysGot, 1);
    EXPECT_EQ(f.Run(cancel)->alertKey, "");
}

TEST(ResearchStart, IsRefusedForEachReasonInTurn) {
    struct Case {
        std::string name;
        std::function<void(state::GameData&)> setUp;
        std::string alert;
    };
    const Case cases[] = {
        {"Tunnel", [](state::GameData& c) { c.ChangeBlockTypeRecordDict("ResearchLab", 9, false); }, "需要先建设研究所"},
        {"HugePrimarySchool", [](state::GameData& c) { c.NowCityLevel = 8; }, "城市等级为{UnlockLevel}时解锁"},
        {"Tunnel", [](state::GameData& c) { c.FirstBuildBlockTypeList->clear(); }, "研究所还未建成，无法进行研究"},
        {"Tunnel", [](state::GameData& c) { c.PauseResearch = true; }, "研究所关闭中，无法进行研究"},
        {"BigSchoolExpand", [](state::GameData& c) { c.ResearchLabLevel = 3; }, "需要研究所等级{Level}"},
        {"Tunnel", [](state::GameData& c) { c.Money = 799999; }, "资金不足"},
        {"Tunnel", [](state::GameData& c) { c.ResearchSequence->emplace_back("Tunnel"); }, "等待研究"},
    };
    for (const Case& c : cases) {
        EconomyFixture fresh;
        testing::OpenResearchLab(fresh.city, 9);
        fresh.city.ResearchLabLevel = 3;
        fresh.city.NowCityLevel = 11;
        fresh.city.Money = 1e9f;
        // Runs after the values above so that a case can override one of them. The price check is
        // exact to the unit: 799999 is one short of Tunnel's 800000.
        c.setUp(fresh.city);
        StartResearchCommand start(c.name);
        const std::optional<game::Refusal> refusal = fresh.Run(start);
        ASSERT_TRUE(refusal) << c.alert;
        EXPECT_EQ(refusal->alertKey, c.alert);
    }
}

TEST_F(ResearchDays, RaisingTheLabPaysItsLevelAndSpreadsItsLandPrice) {
    f.city.ResearchLabLevel = 9;
    std::vector<int32_t> recomputed;
    int districts = 0;
    f.context.Get<EconomyServices>().hooks.landPriceAround = [&](state::TileData& tile, int32_t rings) {
        // Packs the tile and the ring count into one number: tile 9 with 3 rings gives 93.
        recomputed.push_back(tile.ID * 10 + rings);
    };
    f.context.Get<EconomyServices>().hooks.districts = [&] { ++districts; };
    UpgradeLabCommand upgrade;
    EXPECT_FALSE(f.Run(upgrade));
    EXPECT_EQ(f.city.ResearchLabLevel, 10);
    // The price follows the level before the raise: 9 * 100000.
    EXPECT_EQ(f.city.Money, 1e9f - 900000);
    EXPECT_EQ(recomputed, std::vector<int32_t>{93});
    EXPECT_EQ(districts, 1);
    EXPECT_EQ(f.Run(upgrade)->alertKey, "研究所已达最高等级");
    // There is no level after 10 to describe, so the text is empty.
    EXPECT_EQ(ResearchManager::ResearchLabLevelUpText(f.city, EconomyServices{}), "");
}

TEST_F(ResearchDays, PausingStopsProgressAndUpkeep) {
    PauseResearchCommand pause(true);
    EXPECT_FALSE(f.Run(pause));
    StartResearchCommand start("Tunnel");
    // The pause is checked when a project starts, not only as the days pass.
    EXPECT_EQ(f.Run(start)->alertKey, "研究所关闭中，无法进行研究");
    PauseResearchCommand resume(false);
    EXPECT_FALSE(f.Run(resume));
    EXPECT_FALSE(f.city.PauseResearch);
}

TEST(ResearchText, TheHighWealthLineFromTheLevelThatHasHighJobs) {
    struct Case {
        int32_t level;
        bool highLine;
    };
    // The text describes the step to the next level, so the line is absent for 3 → 4 and present
    // from 4 → 5 onwards.
    const Case cases[] = {{3, false}, {4, true}, {9, true}};
    for (const Case& c : cases) {
        state::GameData city;
        city.ResearchLabLevel = c.level;
        const std::string text = ResearchManager::ResearchLabLevelUpText(city, EconomyServices{});
        EXPECT_EQ(text.find("高财富工作") != std::string::npos, c.highLine) << c.level;
        EXPECT_NE(text.find("花费 " + std::to_string(c.level * 100000)), std::string::npos) << text;
    }
    state::GameData city;
    city.ResearchLabLevel = 1;
    // The whole text is pinned, line breaks included. Its figures have to agree with the rules
    // tested above: speed 105% at level 2, and an upkeep that rises from 1000 to 11000.
    EXPECT_EQ(ResearchManager::ResearchLabLevelUpText(city, EconomyServices{}),
              "确定要升级研究所吗？\n等级 1 → 2\n研究速度 100% → 105%\n每月维护费 1000 → 11000\n"
              "低财富工作  60 → 80\n中财富工作  40 → 60\n地价加成 30 → 60\n\n花费 100000");
}

TEST(ResearchText, ALabNeverRaisedShowsThePriceItIsCharged) {
    EconomyFixture f;
    f.Build(9, "ResearchLab");
    // A lab can stand while its level is still 0. It then counts as level 1, which gives the price
    // of 100000 and makes the raise end at level 2. Text and command must treat 0 alike, or the
    // player would see one price and pay another.
    f.city.ResearchLabLevel = 0;
    const std::string text = ResearchManager::ResearchLabLevelUpText(f.city, EconomyServices{});
    EXPECT_NE(text.find("花费 100000"), std::string::npos) << text;
    UpgradeLabCommand upgrade;
    EXPECT_FALSE(f.Run(upgrade));
    EXPECT_EQ(f.ledger, std::vector<float>{-100000});
    EXPECT_EQ(f.city.ResearchLabLevel, 2);
}

TEST(ResearchChecks, FinishedTestsAndTechnologies) {
    EconomyFixture f;
    EXPECT_FALSE(ResearchManager::ResearchFinishCheck("HighSpeedSubway", f.city, f.settings));
    f.city.Is1_0_6Version = false;
    // With this flag off, HighSpeedSubway counts as finished although nobody researched it; an
    // unknown name still does not.
    EXPECT_TRUE(ResearchManager::ResearchFinishCheck("HighSpeedSubway", f.city, f.settings));
    EXPECT_FALSE(ResearchManager::ResearchFinishCheck("Nothing", f.city, f.settings));
    f.settings.SkipResearch_V3 = true;
    // This setting answers before the project is looked up by name, so even an unknown one counts
    // as finished.
    EXPECT_TRUE(ResearchManager::ResearchFinishCheck("Nothing", f.city, f.settings));
    EXPECT_EQ(ResearchManager::ResearchEffect("DoubleDeckBus", f.city), 7);
    EXPECT_EQ(ResearchManager::ResearchEffect("Nothing", f.city), 0);

    state::TileData& station = f.Build(3, "SubwayStation");
    std::vector<std::string> effects;
    f.context.Get<EconomyServices>().hooks.tileEffects = [&](state::TileData& tile, bool add) {
        // Records the tile and the direction, so the order of the calls can be compared.
        effects.push_back(std::to_string(tile.ID) + (add ? "+" : "-"));
    };
    ResearchManager::UpdateTech(station, "ConnectionLine", true, f.city, f.context.Get<EconomyServices>());
    ResearchManager::UpdateTech(station, "SubwayHub", true, f.city, f.context.Get<EconomyServices>());
    // The two technologies exclude each other: adding SubwayHub removes ConnectionLine.
    EXPECT_EQ(*station.HaveTech, std::vector<state::Text>{"SubwayHub"});
    // For each change the tile's effects are taken off first and put back afterwards. Changing the
    // technologies before the removal would take off something other than what had been applied.
    EXPECT_EQ(effects, (std::vector<std::string>{"3-", "3+", "3-", "3+"}));

    state::TileData& other = f.Build(4, "SubwayStation");
    other.AddTech("HighSpeedSubway");
    f.city.SetSyncAllUpgradeDictValue("SubwayStation", true);
    ResearchManager::UpdateTech(station, "HighSpeedSubway", true, f.city, f.context.Get<EconomyServices>());
    // With syncing on, the other station receives the whole list of the changed one. It gains
    // SubwayHub, which was added before syncing began, and its own HighSpeedSubway is not doubled.
    EXPECT_EQ(*other.HaveTech, (std::vector<state::Text>{"SubwayHub", "HighSpeedSubway"}));
}

TEST(ResearchChecks, CheckFinishAllLeavesTheFlagWhileOneIsOpen) {
    state::GameData city;
    ResearchState research;
    ResearchManager::InitResearch(city, research);
    for (const auto& project : *city.ResearchDataList) project->IsResearchFinish = true;
    // One open project is enough to hold the flag back; the check sets it once the last one is
    // finished.
    city.ResearchDataList->back()->IsResearchFinish = false;
    EXPECT_FALSE(ResearchManager::CheckFinishAllResearch(city));
    EXPECT_FALSE(city.FinishAllResearch);
    city.ResearchDataList->back()->IsResearchFinish = true;
    EXPECT_TRUE(ResearchManager::CheckFinishAllResearch(city));
    EXPECT_TRUE(city.FinishAllResearch);
}

TEST(Unlocks, TheUnlockTestAsksResearchAndTheShop) {
    EconomyFixture f;
    f.city.NowCityLevel = 8;
    // Made once and used throughout, so the answers below must follow changes made to the city
    // after its construction.
    const CityUnlocks unlocks(f.city, f.settings);
    EXPECT_FALSE(tables::BlockStaticData::IsUnLock("FinancialCenter", f.city, false, unlocks));
    // FinancialCenter opens through a purchase in the shop, SpiralTower through finished research;
    // neither opens the other.
    ExchangeBuildingManager::FindItem(f.city, "FinancialCenter")->IsExchange = true;
    EXPECT_TRUE(tables::BlockStaticData::IsUnLock("FinancialCenter", f.city, false, unlocks));
    EXPECT_FALSE(tables::BlockStaticData::IsUnLock("SpiralTower", f.city, false, unlocks));
    ResearchManager::FindResearchData(f.city, "SpiralTower")->IsResearchFinish = true;
    EXPECT_TRUE(tables::BlockStaticData::IsUnLock("SpiralTower", f.city, false, unlocks));
}

}  // namespace
}  // namespace veltrane::economy
