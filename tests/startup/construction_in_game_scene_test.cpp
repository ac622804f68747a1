/*
 * Drives the tile commands inside a fully built game scene and reads the results off the city's
 * own tiles and money. The fixture loads a map, builds the scene, registers the verbs and gathers
 * plain tiles to build on; a test then sends text lines through the same parse and run steps as a
 * command file. Most tests place a city hall first and set tile or city fields by hand to reach a
 * state quickly. Where time matters, they step the run by frames or up to a date.
 */
#include "construction/construction_verbs.h"
#include "construction/tile_commands.h"
#include "construction/worksite.h"
#include "map/tile_record_tool.h"
#include "startup/asset_files.h"
#include "startup/game_scene_hooks.h"
#include "startup/load_map_manager.h"
#include "startup/headless_city_run.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"

#include <gtest/gtest.h>

#include <sstream>

namespace veltrane::startup {
namespace {

// Loads the map and wraps it in a new city. The checks are EXPECT because ASSERT cannot be used in
// a function that returns a value; after a failure an empty map stands in, so that nothing empty
// is dereferenced and the failure is still reported.
state::GameData CityOnSystemMap1() {
    std::optional<Bytes> bytes = ReadAssetResource(SystemMapResource("System_Map1"));
    EXPECT_TRUE(bytes);
    MapLoad load = MapIOManager::LoadMapFile(bytes ? *bytes : Bytes{}, "System_Map1");
    EXPECT_TRUE(load.map) << load.error;
    state::GameData city;
    city.mapData = MapDataFromFile(load.map ? *load.map : map::MapFile{});
    city.MapSize = city.mapData->Size;
    return city;
}

// The tile actions in a built game scene: the real clock, building effects, economy and cranes.
class ConstructionInGameScene : public ::testing::Test {
protected:
    ConstructionInGameScene() : run(CityOnSystemMap1()) {}
    // A scene that was not built is no ground for any test of it.
    void SetUp() override {
        run.City().GameSpeed = 5;
        // Both the speed and this hook have to be in place before Build, since the hook runs as
        // part of it. It lifts the pause, without which the date would not advance in the tests
        // that wait for it.
        run.Context().Get<GameSceneHooks>().Built = [this] { run.City().GamePause = false; };
        ASSERT_EQ(run.Build(), std::nullopt);
        construction::RegisterConstructionVerbs(verbs);
        // The IDs are kept in the order of the tile list, so plain[20] and plain[21] name the same
        // tiles in every test on this map.
        for (const auto& tile : *run.City().mapData->TileDataList) {
            if (tile->TerrainType == "Plain" && tile->ResourceType == "None") plain.push_back(tile->ID);
        }
    }
    // The refusal's text key of a command-file line, or "" when it was carried out.
    std::string Run(const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        game::CommandParse parsed = verbs.Parse(words);
        // The prefix keeps a line that could not be parsed apart from a refusal, and makes it
        // differ from the "" that means success.
        if (auto* reason = std::get_if<std::string>(&parsed)) return "parse: " + *reason;
        const std::optional<game::Refusal> refusal = game::RunCommand(run.Context(), *std::get<std::unique_ptr<game::Command>>(parsed)).refusal;
        return refusal ? refusal->alertKey : std::string();
    }
    state::TileData& Tile(int32_t id) { return *run.City().mapData->ReturnTileByID(id); }

    HeadlessCityRun run;
    game::CommandVerbs verbs;
    std::vector<int32_t> plain;
};

TEST_F(ConstructionInGameScene, TheCityHallPushesItsEffectsAndACraneFinishesUnderTheClock) {
    ASSERT_GT(plain.size(), 40u);
    ASSERT_EQ(Run("city-hall " + std::to_string(plain[20])), "");
    std::size_t covered = 0;
    // Counts the tiles that carry a special effect. More than one shows that the hall's effect
    // reaches beyond the tile it stands on.
    for (const auto& tile : *run.City().mapData->TileDataList) covered += tile->GuihuaSpecialEffectList->empty() ? 0 : 1;
    EXPECT_GT(covered, 1u);

    run.City().NowCityLevel = 5;
    run.City().Money = 1e8f;
    const int32_t bank = plain[30];
    Tile(bank).LandPrice = 1000;
    ASSERT_EQ(Run("build " + std::to_string(bank) + " SmallBank"), "");
    EXPECT_TRUE(Tile(bank).IsBuilding);
    // Taken after the build command, so the price of the bank is already paid and the later
    // comparison covers the thirty days alone.
    const float money = run.City().Money;
    ASSERT_TRUE(run.RunUntil(run.City().Date + 30));
    EXPECT_FALSE(Tile(bank).IsBuilding);
    const auto& firsts = run.City().FirstBuildBlockTypeList.Get();
    EXPECT_NE(std::find(firsts.begin(), firsts.end(), "SmallBank"), firsts.end());
    EXPECT_LE(run.City().Money, money);
}

// The slider's raise of a home: refused with every condition marked met or not, then, once the
// home meets them, charged at its price (5,000 for a low-wealth home from level 1 to 2), or free
// under the developer's switch of free raises.
TEST_F(ConstructionInGameScene, TheSlidersRaiseNamesItsConditionsAndChargesItsPrice) {
    ASSERT_EQ(Run("city-hall " + std::to_string(plain[20])), "");
    const int32_t home = plain[21];
    ASSERT_EQ(Run("zone " + std::to_string(home) + " LowRes"), "");
    state::TileData& tile = Tile(home);
    // Ends the construction by hand, so the home can be tested without running the clock.
    tile.IsBuilding = false;
    // One command object serves for the refusal and for both quotes. Its answer follows the state
    // of the tile and city at the time of asking, not at its creation.
    const std::unique_ptr<game::Command> raise = construction::InvestDensityCommand(home);
    const std::optional<game::Refusal> refusal = game::RunCommand(run.Context(), *raise).refusal;
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->alertKey.find("{MeetLimit}"), std::string::npos) << refusal->alertKey;
    // Finds the text filled in for a placeholder. An absent one gives "(none)", which makes the
    // expectation fail with readable output.
    const auto value = [&refusal](const std::string& placeholder) {
        for (const auto& [name, text] : refusal->values) {
            if (name == placeholder) return text;
        }
        return std::string("(none)");
    };
    const std::string met = construction::Worksite::Open(run.Context())->T("已达成");
    // The marks are fetched through the worksite's own text lookup, so the comparison holds in
    // whatever language the city runs.
    const std::string unmet = construction::Worksite::Open(run.Context())->T("未达成");
    EXPECT_NE(value("{MeetLimit}").find(unmet), std::string::npos) << value("{MeetLimit}");
    EXPECT_NE(value("{MeetHappiness}").find(unmet), std::string::npos);

    tile.PopulationStatic = 500;
    tile.Happiness = 100;
    tile.LandPrice = 1000;
    run.City().NowCityLevel = 4;
    run.City().Money = 100000;
    EXPECT_EQ(game::QuoteCommand(run.Context(), *raise).cost, 5000);
    ASSERT_EQ(Run("invest-density " + std::to_string(home)), "");
    // 100000 less the quoted 5000.
    EXPECT_EQ(run.City().Money, 95000);
    EXPECT_EQ(tile.MaxLevel, 2);
    EXPECT_EQ(tile.BlockLimit, 1500);

    // At level 2 and full again, the switch makes the next raise free.
    tile.NowLevel = 2;
    tile.PopulationStatic = 1500;
    tile.Happiness = 100;
    run.City().NowCityLevel = 7;
    tile.LandPrice = 100000;
    run.Manager().SysData().BlockUpgradeFree_V2 = true;
    EXPECT_EQ(game::QuoteCommand(run.Context(), *raise).cost, 0);
    ASSERT_EQ(Run("invest-density " + std::to_string(home)), "");
    EXPECT_EQ(run.City().Money, 95000);
    EXPECT_EQ(tile.MaxLevel, 3);
}

// Density down on a home of level 1 keeps it at level 1 and empties it: residents, links, tasks.
TEST_F(ConstructionInGameScene, DensityDownOnALevelOneHomeEmptiesIt) {
    ASSERT_EQ(Run("city-hall " + std::to_string(plain[20])), "");
    const int32_t home = plain[21];
    const int32_t shop = plain[22];
    ASSERT_EQ(Run("zone " + std::to_string(home) + " LowRes"), "");
    ASSERT_EQ(Run("zone " + std::to_string(shop) + " LowCom"), "");
    state::TileData& tile = Tile(home);
    tile.IsBuilding = false;
    tile.PopulationStatic = 300;
    // Links the two tiles with a flow of 40, so that the checks below can show it gone from the
    // home's outgoing record and from the shop's incoming one.
    construction::Worksite::Open(run.Context())->Records().ChangeFlow(map::FlowKind::Com, tile, Tile(shop), 40);
    ASSERT_EQ(Run("density-down " + std::to_string(home)), "");
    EXPECT_EQ(tile.NowLevel, 1);
    EXPECT_EQ(tile.MaxLevel, 1);
    EXPECT_EQ(tile.PopulationStatic, 0);
    EXPECT_TRUE(tile.OutForComRecord->empty());
    EXPECT_TRUE(Tile(shop).ComeForComRecord->empty());
    // Under construction nothing happens.
    tile.IsBuilding = true;
    tile.PopulationStatic = 100;
    // The command is not refused here either, so the unchanged population is what shows that it
    // did nothing.
    EXPECT_EQ(Run("density-down " + std::to_string(home)), "");
    EXPECT_EQ(tile.PopulationStatic, 100);
}

TEST_F(ConstructionInGameScene, TheDayClockDrivesADemolishAllRun) {
    ASSERT_EQ(Run("city-hall " + std::to_string(plain[0])), "");
    for (std::size_t i = 1; i <= 10; ++i) ASSERT_EQ(Run("zone " + std::to_string(plain[i]) + " LowRes"), "");
    ASSERT_EQ(run.City().GetBlockTypeRecordCount_All("Res"), 10);
    const float date = run.City().Date;
    ASSERT_EQ(Run("demolish-all LowRes"), "");
    const auto destroying = [&] { return construction::Worksite::Open(run.Context())->Running().demolishAll.IsDestorying(); };
    // Three demolitions a frame, the date standing still meanwhile.
    int frames = 0;
    // The bound of 100 turns a run that does not finish into a failed count instead of an endless
    // loop.
    for (; destroying() && frames < 100; ++frames) {
        run.Frame();
        EXPECT_EQ(run.City().Date, date);
    }
    // Ten homes at three a frame take 3, 3, 3 and 1.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(run.City().GetBlockTypeRecordCount_All("Res"), 0);
    EXPECT_EQ(run.City().GetBlockTypeRecordCount_All("Gov"), 1);
}

}  // namespace
}  // namespace veltrane::startup
