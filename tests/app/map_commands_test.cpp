/*
 * Drives the info and new-city commands over the built-in maps and copies of them, reading the
 * JSON they print. Map files are checked on their own first; then cities are created on a map and
 * their saves described, so that the terrain and resource counts of a city can be compared with
 * those of its map. Damaged files, unknown maps and tile numbers out of range are told apart by
 * exit code.
 */
#include "run_process.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Beside the executable, in the build folder.
fs::path ScratchRoot() {
    // This folder is not emptied between runs, which is why the copies into it overwrite what is
    // there.
    const fs::path root = fs::path(VELTRANE_EXECUTABLE).parent_path() / "test-scratch" / "app-maps";
    fs::create_directories(root);
    return root;
}

using CommandRun = veltrane::testing::ProcessResult;

CommandRun Veltrane(const std::string& args) { return veltrane::testing::RunVeltrane(args); }

std::string SystemMapPath(int n) {
    return (veltrane::testing::AssetsDir() / "SystemMaps" / ("System_Map" + std::to_string(n))).string();
}

TEST(InfoMap, BuiltInMapsShowVersionTileCountAndCountsThatMatchARecount) {
    for (int n = 1; n <= 9; ++n) {
        const CommandRun run = Veltrane("info " + SystemMapPath(n));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json info = nlohmann::json::parse(run.out);
        EXPECT_EQ(info["kind"], "map");
        EXPECT_EQ(info["version"], 2);
        const int tiles = info["tiles"];
        EXPECT_TRUE(tiles == 1207 || tiles == 1701 || tiles == 2375) << tiles;
        EXPECT_EQ(info["counts"], info["recount"]);
        EXPECT_TRUE(info["countsMatch"].get<bool>());
        // Adding up the terrain counts shows that each tile is counted under exactly one terrain:
        // on a map of 1207 tiles they must total 1207.
        int terrain = 0;
        for (const auto& [name, count] : info["terrain"].items()) terrain += count.get<int>();
        EXPECT_EQ(terrain, tiles);
        EXPECT_EQ(info["counts"]["PlantCount"], info["terrain"]["Plain"]);
    }
}

TEST(InfoMap, TutorialTileIsPlain) {
    const CommandRun run = Veltrane("info " + SystemMapPath(1) + " --tile 927");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json tile = nlohmann::json::parse(run.out);
    EXPECT_EQ(tile["ID"], 927);
    EXPECT_EQ(tile["TerrainType"], "Plain");
    EXPECT_EQ(tile["CorX"], 19);
    EXPECT_EQ(tile["CorY"], 1);
    // An exact comparison of doubles: a float widened to double before printing would come out
    // near 8.17 but not equal to it.
    EXPECT_EQ(tile["PosX"], 8.17);

    // The last tile is 1206. A bad tile number exits with 1, unlike a damaged file, which exits
    // with 2.
    EXPECT_EQ(Veltrane("info " + SystemMapPath(1) + " --tile 1207").exitCode, 1);
}

TEST(InfoMap, DamagedMapGivesOneLineAndExitTwo) {
    const fs::path damaged = ScratchRoot() / "Player_Map1.bytes";
    fs::create_directories(damaged.parent_path());
    fs::copy_file(SystemMapPath(2), damaged, fs::copy_options::overwrite_existing);
    fs::resize_file(damaged, 1000);
    const CommandRun run = Veltrane("info " + damaged.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("damaged map file"), std::string::npos) << run.err;
}

// A function that returns a value cannot use ASSERT, so a failed run is recorded with EXPECT and
// yields an empty object; parsing its output could throw and hide the error text.
nlohmann::json Json(const CommandRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::object();
}

TEST(NewCityOnMap, CityTilesCarryTheMapsTerrainAndResources) {
    const fs::path save = ScratchRoot() / "city1_msgpack.gz";
    const nlohmann::json written = Json(Veltrane("new-city --map System_Map1 --out " + save.string()));
    EXPECT_EQ(written["map"], "System_Map1");
    EXPECT_EQ(written["tiles"], 1207);

    const nlohmann::json map = Json(Veltrane("info " + SystemMapPath(1)));
    const nlohmann::json city = Json(Veltrane("info " + save.string()));
    EXPECT_EQ(city["kind"], "save");
    EXPECT_EQ(city["mapSize"], 2);
    EXPECT_EQ(city["map"]["fileName"], "System_Map1");
    // Both sets are compared: the recount covers the tiles themselves, the counts below cover the
    // totals stored with them.
    EXPECT_EQ(city["map"]["recount"], map["recount"]);
    EXPECT_EQ(city["map"]["counts"], map["counts"]);
}

TEST(NewCityOnMap, PlayerMapsComeFromTheDataFolder) {
    const fs::path data = ScratchRoot() / "data";
    fs::create_directories(data / "PlayerMapData");
    // The content is built-in map 9 under a player map's name, so the file name expected in the
    // city below can only come from the name asked for.
    fs::copy_file(SystemMapPath(9), data / "PlayerMapData" / "Player_Map4.bytes", fs::copy_options::overwrite_existing);
    const fs::path save = ScratchRoot() / "city2_msgpack.gz";
    const std::string args = "new-city --map Player_Map4 --out " + save.string();

    // Run first without the data folder and expected to fail, which shows that the success on the
    // next line depends on --data-dir.
    EXPECT_EQ(Veltrane(args).exitCode, 2);
    // Called for its check of the exit code; the JSON is not needed.
    Json(Veltrane(args + " --data-dir " + data.string()));
    const nlohmann::json city = Json(Veltrane("info " + save.string()));
    EXPECT_EQ(city["map"]["fileName"], "Player_Map4");
    EXPECT_TRUE(city["map"]["countsMatch"].get<bool>());

    // The built-in maps end at 9, so 10 is the first number without one.
    const CommandRun unknown = Veltrane("new-city --map System_Map10 --out " + save.string());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("there is no map System_Map10"), std::string::npos) << unknown.err;
}

}  // namespace
