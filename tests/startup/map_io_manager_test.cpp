/*
 * Tests saving and loading of single map files on disk. A save checks the map, writes it and
 * returns a reason when it fails; a load returns either a map or an error text. After a save the
 * tests list the folder as well as reading the file, because a leftover working file or a damaged
 * old map would otherwise go unnoticed. Each test has its own scratch folder, so these listings
 * contain just what that test made.
 */
#include "startup/map_io_manager.h"

#include "engine/log.h"
#include "support/map_files.h"

#include "support/captured_log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace veltrane::startup {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Writes raw bytes past the save code under test, which allows files that a save would refuse to
// produce.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(MapIOManager, SavedMapReadsBackWithNoneForMissingResources) {
    const fs::path folder = map::test::ScratchFolder("map-io-save");
    map::MapFile map = map::test::SeaMap(2, "Player_Map1");
    map.tiles[10].resourceType = "";
    ASSERT_EQ(MapIOManager::SaveMapFile("Player_Map1", map, folder), "");
    // The save fills in the missing resource in the caller's map, not just in the file. That is
    // why the map read back can equal it below.
    EXPECT_EQ(map.tiles[10].resourceType, "None");
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Player_Map1.bytes"});
    MapLoad load = MapIOManager::LoadMapFile(folder / "Player_Map1.bytes");
    ASSERT_TRUE(load.map) << load.error;
    EXPECT_EQ(*load.map, map);
}

TEST(MapIOManager, SavingOverAFileReplacesItWhole) {
    const fs::path folder = map::test::ScratchFolder("map-io-replace");
    WriteBytes(folder / "Player_Map1.bytes", std::vector<std::uint8_t>(200000, 0xAB));
    map::MapFile map = map::test::SeaMap(0);
    ASSERT_EQ(MapIOManager::SaveMapFile("Player_Map1", map, folder), "");
    // The old file holds 200000 filler bytes. If the new map were written over its start without
    // cutting it, the size would differ from a fresh encoding.
    EXPECT_EQ(fs::file_size(folder / "Player_Map1.bytes"), map::EncodeMapFile(map).size());
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Player_Map1.bytes"});
}

TEST(MapIOManager, FailedSaveSaysWhyAndKeepsTheOldFile) {
    const fs::path folder = map::test::ScratchFolder("map-io-fail");
    map::MapFile good = map::test::SeaMap(0);
    ASSERT_EQ(MapIOManager::SaveMapFile("Player_Map1", good, folder), "");
    // Encoded after the save, so that changes the save makes to the map are part of the expected
    // bytes.
    const std::vector<std::uint8_t> before = map::EncodeMapFile(good);

    map::MapFile damaged = map::test::SeaMap(0);
    // Dropping one tile makes the tile count disagree with the size.
    damaged.tiles.pop_back();
    EXPECT_NE(MapIOManager::SaveMapFile("Player_Map1", damaged, folder).find("damaged"), std::string::npos);
    EXPECT_NE(MapIOManager::SaveMapFile("Player_Map1", good, folder / "missing"), "");
    // A name that climbs out of the folder is refused, so a save can't write beside it.
    EXPECT_NE(MapIOManager::SaveMapFile("../Player_Map1", good, folder), "");
    EXPECT_NE(MapIOManager::SaveMapFile("", good, folder), "");
    fs::create_directory(folder / "Player_Map2.bytes");  // a folder where the file should go
    EXPECT_NE(MapIOManager::SaveMapFile("Player_Map2", good, folder), "");

    // None of the five failures left an extra file behind; Player_Map2.bytes is the folder made by
    // the test itself.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Player_Map1.bytes", "Player_Map2.bytes"}));
    std::ifstream in(folder / "Player_Map1.bytes", std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), before);
}

TEST(MapIOManager, EmptyStoredFileNameBecomesTheFileName) {
    const fs::path folder = map::test::ScratchFolder("map-io-name");
    // The stored name is missing here, so the loader takes the file's name without its extension.
    WriteBytes(folder / "Player_Map4.bytes", map::EncodeMapFile(map::test::SeaMap(0, "")));
    MapLoad load = MapIOManager::LoadMapFile(folder / "Player_Map4.bytes");
    ASSERT_TRUE(load.map) << load.error;
    EXPECT_EQ(load.map->mapFileName, "Player_Map4");
    // A stored name wins over the one passed in, which serves as a fallback.
    EXPECT_EQ(MapIOManager::LoadMapFile(map::EncodeMapFile(map::test::SeaMap(0, "Kept")), "Other").map->mapFileName, "Kept");
}

TEST(MapIOManager, MissingAndOversizedFilesAreRefused) {
    const fs::path folder = map::test::ScratchFolder("map-io-refuse");
    veltrane::testing::CapturedLog trace;
    EXPECT_FALSE(MapIOManager::LoadMapFile(folder / "Player_Map9.bytes", trace.Log()).map);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], "地图文件不存在：" + (folder / "Player_Map9.bytes").string());

    // The comma expression creates the empty file first, since resize_file needs an existing one.
    // It then grows to one byte over the limit without the test writing that many bytes.
    fs::resize_file((WriteBytes(folder / "Huge.bytes", {}), folder / "Huge.bytes"), MapIOManager::kMaxMapFileBytes + 1);
    MapLoad load = MapIOManager::LoadMapFile(folder / "Huge.bytes");
    EXPECT_FALSE(load.map);
    EXPECT_NE(load.error.find("larger than"), std::string::npos) << load.error;
}

}  // namespace
}  // namespace veltrane::startup
