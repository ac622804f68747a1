/*
 * Checks how a game scene is built and started by playing whole cities without an interface. The
 * tests share one order: construct a HeadlessCityRun around a city, change its hooks, setup or
 * city data, then call Build, since the build is what reads those changes. Build returns nullopt
 * on success, or a pair of alert key and detail text. After that the tests look at the context and
 * the city, some of them first moving the clock with RunUntil or Frame. Hooks capture test locals
 * by reference, which report what happened inside the build.
 */
#include "construction/ui_hooks.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "simulation/city_services.h"
#include "simulation/date_manager.h"
#include "startup/asset_files.h"
#include "startup/game_scene_hooks.h"
#include "startup/headless_city_run.h"
#include "startup/load_map_manager.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"
#include "startup/startup_parts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

// EXPECT is used because gtest's ASSERT macros need a function returning void. After a failed read
// or parse the function therefore carries on and returns a pointer to an empty MapFile, so callers
// can dereference the result while the test is already marked as failed.
MapTemplate SystemMap1() {
    std::optional<Bytes> bytes = ReadAssetResource(SystemMapResource("System_Map1"));
    EXPECT_TRUE(bytes);
    MapLoad load = MapIOManager::LoadMapFile(bytes ? *bytes : Bytes{}, "System_Map1");
    EXPECT_TRUE(load.map) << load.error;
    return std::make_shared<map::MapFile>(load.map ? *load.map : map::MapFile{});
}

// A saved city on System_Map1, as new-city writes it.
state::GameData CityOnSystemMap1() {
    state::GameData city;
    city.mapData = MapDataFromFile(*SystemMap1());
    // The city keeps the size beside its map data, so the two are set together to agree.
    city.MapSize = city.mapData->Size;
    return city;
}

TEST(GameScene, TheBuildOpensTheCityPausedAndThenTheClockRuns) {
    HeadlessCityRun run(CityOnSystemMap1());
    // Starts unpaused so that a pause seen in the Built hook can only come from the build.
    run.City().GamePause = false;
    run.City().GameSpeed = 5;
    std::vector<int> bar;
    GameSceneHooks& hooks = run.Context().Get<GameSceneHooks>();
    hooks.LoadingScreen.LoadingBarChange = [&bar](float progress, std::string_view) {
        // The cast truncates, so 0.5 is added to round: a product of 28.9999 is recorded as 29,
        // not 28.
        bar.push_back(static_cast<int>(progress * 100 + 0.5f));
    };
    bool pausedWhenBuilt = false;
    hooks.Built = [&] {
        // Read before the next line clears the pause; in the other order the flag would be false
        // whatever the build did.
        pausedWhenBuilt = run.City().GamePause;
        run.City().GamePause = false;
    };
    ASSERT_EQ(run.Build(), std::nullopt);
    // Matches every report in order, including the repeated 0 and the step from 70 to 81, so
    // adding, dropping or moving a loading step means changing this list.
    EXPECT_EQ(bar, (std::vector<int>{0, 0, 10, 20, 30, 40, 50, 60, 70, 81, 82, 90, 95, 96, 97, 98, 99, 100}));
    EXPECT_TRUE(pausedWhenBuilt);
    EXPECT_TRUE(run.Context().Get<simulation::GameSceneFlags>().GameSceneInit);
    ASSERT_TRUE(run.RunUntil(3));
    EXPECT_EQ(run.City().Date, 3);
    EXPECT_EQ(run.City().mapData->TileDataList->front()->LandPrice, 10);
    EXPECT_EQ(run.Context().Get<simulation::DateState>().TileDataListCount, 1207);
}

// A headless run has no interface, and the city's own hooks are all filled without one.
TEST(GameScene, AHeadlessBuildLeavesNoHookOfTheCityUnset) {
    HeadlessCityRun run(CityOnSystemMap1());
    ASSERT_EQ(run.Build(), std::nullopt);
    EXPECT_EQ(run.Context().UnsetHooks(false), std::vector<std::string>{});
}

// A headless build holds every part its libraries list, those its assembly puts in included.
TEST(GameScene, AHeadlessBuildHoldsEveryListedPart) {
    HeadlessCityRun run(CityOnSystemMap1());
    ASSERT_EQ(run.Build(), std::nullopt);
    EXPECT_EQ(StartupParts().MissingFrom(run.Context()), std::vector<std::string>{});
}

// A hook of the city left empty stops a headless build too, with its name.
TEST(GameScene, AnUnsetHookOfTheCityStopsAHeadlessBuildWithItsName) {
    HeadlessCityRun run(CityOnSystemMap1());
    run.Context().Get<construction::UiHooks>().AllowBuildCityHall = nullptr;
    const auto failure = run.Build();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->second, "the hook construction::UiHooks.AllowBuildCityHall is not set");
}

TEST(GameScene, ANewCityOnAMapLeavesTheTemplateAsItWas) {
    const MapTemplate chosen = SystemMap1();
    // A copy by value taken before the build, to compare with the shared template at the end.
    const map::MapFile original = *chosen;
    HeadlessCityRun run(state::GameData{});
    run.Setup().cityAlreadyOpen = false;
    run.Setup().SelectedMapData = chosen;
    std::vector<std::string> events;
    GameSceneHooks& hooks = run.Context().Get<GameSceneHooks>();
    // Both hooks append to one list, so their relative order is tested too: three secretary lines,
    // then the name window at index 3.
    hooks.EventManager.AddSecretarySay = [&](const std::string& line) { events.push_back(line); };
    hooks.EventManager.AddCityNameWindow = [&] { events.push_back("name the city"); };
    ASSERT_EQ(run.Build(), std::nullopt);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "你好！你就是我们的新市长吗？");
    EXPECT_EQ(events[3], "name the city");
    EXPECT_EQ(run.City().CityName, "新城市");
    EXPECT_EQ(run.City().MapSize, 2);
    // Changes a tile of the running city and plays on, so a city that shared its tiles with the
    // template would show up in the final comparison.
    run.City().mapData->TileDataList->front()->BlockType = "Res";
    ASSERT_TRUE(run.RunUntil(2));
    EXPECT_EQ(*chosen, original);
}

TEST(GameScene, ALoadedCityWithoutANameIsCalledNewCity) {
    state::GameData city = CityOnSystemMap1();
    city.CityName = "";
    HeadlessCityRun run(std::move(city));
    ASSERT_EQ(run.Build(), std::nullopt);
    EXPECT_EQ(run.City().CityName, "新城市");
}

TEST(GameScene, AFailedStepEndsTheBuildAndTheClockNeverRuns) {
    struct Case {
        std::string what;
        std::function<void(HeadlessCityRun&)> damage;
        std::string key;
    };
    // The first two cases spoil the range tables in the setup, the last two spoil tiles of the
    // city, and each pair expects its own alert key.
    const std::vector<Case> cases{
        {"the range table cannot be read",
         [](HeadlessCityRun& run) { run.Setup().rangeTables = [](const std::string&) { return std::nullopt; }; },
         "地图范围数据无法读取"},
        {"the range table is damaged",
         [](HeadlessCityRun& run) {
             // Bytes are returned here, but they form no valid table; this takes a different route
             // from the nullopt case and ends in the same key.
             run.Setup().rangeTables = [](const std::string&) { return std::vector<std::byte>(12, std::byte{7}); };
         },
         "地图范围数据无法读取"},
        {"two tiles share an id",
         [](HeadlessCityRun& run) { (*run.City().mapData->TileDataList)[5]->ID = 4; },
         "存档无法读取"},
        {"a tile has an unknown terrain",
         [](HeadlessCityRun& run) { (*run.City().mapData->TileDataList)[5]->TerrainType = "Lava"; },
         "存档无法读取"},
    };
    for (const Case& c : cases) {
        HeadlessCityRun run(CityOnSystemMap1());
        c.damage(run);
        // Gives the failed build a scene to fall back to. Finding its "Title" object later shows
        // that "Cover" was really loaded.
        run.Engine().Scenes().Register("Cover", [](engine::Engine& engine) { engine.CreateObject("Title"); });
        std::vector<std::string> alerts;
        run.Context().Get<GameSceneHooks>().EventManager.AddAlert = [&](std::string_view key, std::string_view) {
            // Copies the key into a string, as a string_view doesn't own its text and may not
            // outlive the call.
            alerts.emplace_back(key);
        };
        const float date = run.City().Date;
        const auto failure = run.Build();
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->first, c.key) << c.what << ": " << failure->second;
        // Comparing the whole list also rules out a second alert for the same failure.
        EXPECT_EQ(alerts, std::vector<std::string>{c.key}) << c.what;
        // Gives the scene change time to happen and the clock 120 chances to move, so the
        // unchanged date below means something.
        for (int frame = 0; frame < 120; ++frame) run.Frame();
        EXPECT_NE(run.Engine().Find("Title"), nullptr) << c.what << ": the title screen is shown";
        EXPECT_FALSE(run.Context().Get<simulation::GameSceneFlags>().GameSceneInit) << c.what;
        EXPECT_FALSE(run.Context().Get<simulation::DateState>().Started) << c.what;
        EXPECT_EQ(run.City().Date, date) << c.what;
    }
}

TEST(GameScene, TheTutorialMapIsMarkedAsEntered) {
    HeadlessCityRun run(CityOnSystemMap1());
    run.Context().Get<GameSceneHooks>().TutorialManager.ReturnIsTutorialMap = [] { return true; };
    ASSERT_EQ(run.Build(), std::nullopt);
    EXPECT_TRUE(run.Manager().SysData().HaveEnterTutorial);
}

TEST(GameScene, PlayTimeFollowsTheFixedStepOfTheFramesTheClockRuns) {
    HeadlessCityRun run(CityOnSystemMap1());
    // The expected 1.5 s, ten days at 0.15 s, holds for this speed. The tolerance below leaves
    // room for float rounding.
    run.City().GameSpeed = 5;
    ASSERT_EQ(run.Build(), std::nullopt);
    ASSERT_TRUE(run.RunUntil(10));
    // Ten days of 0.15 s.
    EXPECT_NEAR(run.City().TotalPlayTime, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace veltrane::startup
