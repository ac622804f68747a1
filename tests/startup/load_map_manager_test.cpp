/*
 * Checks how maps are gathered at startup: built-in maps come first by rising number, then player
 * maps from a folder, and accepted maps land in one overall list and, for sizes 2, 3 and 4, in the
 * mid, large or huge list. The tests feed the loader from an in-memory resource store and scratch
 * folders, drive it with Step or Run, and compare the registry's keys in order. The last two tests
 * call the registry directly to add, replace, delete and save maps.
 */
#include "startup/load_map_manager.h"

#include "support/captured_log.h"
#include "support/map_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace veltrane::startup {
namespace {

namespace fs = std::filesystem;

// Built-in resources held in memory, by resource path.
struct FakeResources {
    // The transparent comparator lets the reader look up a string_view without building a string
    // first.
    std::map<std::string, Bytes, std::less<>> files;
    // The key comes from the number, not from the name stored in the map, so a map can be filed
    // under a number its own fields contradict. Adding the same number again overwrites the
    // earlier bytes.
    void Add(int number, const map::MapFile& map) { files[SystemMapResource(SystemMapName(number))] = map::EncodeMapFile(map); }
    // The reader keeps a pointer to this object, so the object must outlive it and must not move.
    // Files added later are visible through a reader handed out earlier. A name that isn't stored
    // gives nullopt, which is how the loader learns that a number is missing.
    ResourceReader Reader() const {
        return [this](std::string_view name) -> std::optional<Bytes> {
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
    }
};

map::MapFile NamedMap(int size, const std::string& fileName, const std::string& name) {
    map::MapFile map = map::test::SeaMap(size, fileName);
    map.mapName = name;
    return map;
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before a loader opens the file.
void WriteMap(const fs::path& path, const map::MapFile& map) {
    const Bytes bytes = map::EncodeMapFile(map);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Keys come back in the dictionary's own order, so comparing them checks the loading order as well
// as the content.
std::vector<std::string> Keys(const MapDictionary& dictionary) {
    std::vector<std::string> keys;
    for (const auto& [key, map] : dictionary) keys.push_back(key);
    return keys;
}

using Names = std::vector<std::string>;

TEST(StartupMapLoader, BuiltInMapsStopAtTheFirstMissingNumber) {
    FakeResources resources;
    // The sizes follow from 2 + n % 3: map 1 gets 3 (large), map 2 gets 4 (huge) and map 3 gets 2
    // (mid). Number 4 is left out, so map 5 must stay unreached although its resource exists.
    for (int n : {1, 2, 3, 5}) resources.Add(n, NamedMap(2 + n % 3, SystemMapName(n), "Map" + std::to_string(n)));
    LoadMapManager maps;
    StartupMapLoader loader(maps, resources.Reader(), map::test::ScratchFolder("loader-numbers") / "PlayerMapData");
    int steps = 0;
    while (loader.Step()) ++steps;
    // Step returns true for maps 1, 2 and 3; the call that finds nothing more returns false and
    // isn't counted.
    EXPECT_EQ(steps, 3);  // one map a step
    EXPECT_TRUE(maps.IsMapLoadComplete);
    EXPECT_EQ(Keys(maps.AllMapDataList), (Names{"System_Map1", "System_Map2", "System_Map3"}));
    EXPECT_EQ(Keys(maps.MidMapDataList), Names{"System_Map3"});
    EXPECT_EQ(Keys(maps.LargeMapDataList), Names{"System_Map1"});
    EXPECT_EQ(Keys(maps.HugeMapDataList), Names{"System_Map2"});
}

TEST(StartupMapLoader, DamagedMapsAreSkippedWithTheirNameAndReason) {
    FakeResources resources;
    resources.Add(1, NamedMap(2, "System_Map1", "One"));
    map::MapFile wrongCount = NamedMap(2, "System_Map2", "Two");
    // One tile remains while the size field still promises 1207, so the file decodes but fails the
    // count check.
    wrongCount.tiles.resize(1);
    resources.Add(2, wrongCount);
    // Five bytes get the decoder past the version but leave the tile count incomplete, a different
    // failure from the wrong count above.
    resources.files[SystemMapResource("System_Map3")] = {2, 0, 0, 0, 9};
    resources.Add(4, NamedMap(4, "System_Map4", "Four"));

    const fs::path players = map::test::ScratchFolder("loader-damaged");
    // Three bytes are too few even for the version.
    std::ofstream(players / "Player_Map1.bytes") << "bad";
    WriteMap(players / "Player_Map2.bytes", NamedMap(3, "Player_Map2", "Mine"));

    veltrane::testing::CapturedLog trace;
    LoadMapManager maps;
    StartupMapLoader(maps, resources.Reader(), players, trace.Log()).Run();
    // A damaged map doesn't end the numbering as a missing one does: map 4 still loads after 2 and
    // 3 are skipped.
    EXPECT_EQ(Keys(maps.AllMapDataList), (Names{"System_Map1", "System_Map4", "Player_Map2"}));
    EXPECT_EQ(trace.lines, (Names{"skipped map System_Map2: 1 tiles, but size 2 has 1207",
                                  "skipped map System_Map3: the tile count is cut off: the file ends early",
                                  "skipped map Player_Map1: the version is cut off: the file ends early"}));
}

TEST(StartupMapLoader, SystemMapNineIsAlwaysMid) {
    FakeResources resources;
    for (int n = 1; n <= 9; ++n) resources.Add(n, NamedMap(2, SystemMapName(n), "x"));
    map::MapFile nine = NamedMap(2, "System_Map9", "Nine");
    // Left at size 3, the map would be refused for its tile count. The loader has to set size 2
    // for this number before that check for the map to be accepted.
    nine.size = 3;  // the file says large, with the tiles of a mid map
    resources.Add(9, nine);
    LoadMapManager maps;
    StartupMapLoader(maps, resources.Reader(), map::test::ScratchFolder("loader-nine")).Run();
    ASSERT_TRUE(maps.MidMapDataList.Contains("System_Map9"));
    EXPECT_EQ(maps.AllMapDataList.Find("System_Map9")->size, 2);
    EXPECT_TRUE(maps.LargeMapDataList.Empty());
}

TEST(StartupMapLoader, PlayerMapsAreKeyedByTheirFileName) {
    FakeResources resources;
    resources.Add(1, NamedMap(2, "System_Map1", "Tutorial"));
    const fs::path players = map::test::ScratchFolder("loader-players");
    // The stored file name claims to be the built-in map. If the loader keyed by it, this file
    // would collide with the real System_Map1.
    WriteMap(players / "Player_Map10.bytes", NamedMap(2, "System_Map1", "Impostor"));
    WriteMap(players / "Player_Map2.bytes", NamedMap(4, "", "Unnamed"));
    // The name has to match at both ends: this one has the right start but a further extension,
    // and the two files below fail at the start or at both ends.
    WriteMap(players / "Player_Map3.bytes.tmp", NamedMap(2, "", "Half written"));
    WriteMap(players / "Other.bytes", NamedMap(2, "", "Not a player map"));
    std::ofstream(players / "Screenshot_Player_Map2.png") << "png";

    LoadMapManager maps;
    StartupMapLoader(maps, resources.Reader(), players).Run();
    // Player maps are ordered by number, so 2 comes before 10; sorting the names as text would put
    // Player_Map10 first.
    EXPECT_EQ(Keys(maps.AllMapDataList), (Names{"System_Map1", "Player_Map2", "Player_Map10"}));
    EXPECT_EQ(maps.AllMapDataList.Find("System_Map1")->mapName, "Tutorial");
    EXPECT_EQ(maps.AllMapDataList.Find("Player_Map10")->mapFileName, "Player_Map10");
    EXPECT_EQ(maps.AllMapDataList.Find("Player_Map2")->mapFileName, "Player_Map2");
    EXPECT_EQ(Keys(maps.HugeMapDataList), Names{"Player_Map2"});
}

TEST(StartupMapLoader, MissingPlayerFolderIsCreatedAndFullRegistriesAreKept) {
    const fs::path players = map::test::ScratchFolder("loader-folder") / "PlayerMapData";
    FakeResources resources;
    resources.Add(1, NamedMap(2, "System_Map1", "One"));
    LoadMapManager maps;
    StartupMapLoader(maps, resources.Reader(), players).Run();
    EXPECT_TRUE(fs::is_directory(players));

    // The reader would now find a second map, so a loader that read anything would raise the size
    // to 2. Clearing the flag shows that the new loader sets it again itself.
    resources.Add(2, NamedMap(2, "System_Map2", "Two"));
    maps.IsMapLoadComplete = false;
    StartupMapLoader again(maps, resources.Reader(), players);
    // With maps already registered, the first step ends the load at once and leaves the registry
    // untouched.
    EXPECT_FALSE(again.Step());
    EXPECT_TRUE(maps.IsMapLoadComplete);
    EXPECT_EQ(maps.AllMapDataList.Size(), 1u);
}

TEST(LoadMapManager, AddReplacesInPlaceAndDeleteRemovesEverywhere) {
    LoadMapManager maps;
    for (const char* name : {"System_Map1", "Player_Map1", "Player_Map2"}) {
        maps.AddMapData(std::make_shared<map::MapFile>(NamedMap(2, name, "old")));
    }
    maps.AddMapData(std::make_shared<map::MapFile>(NamedMap(2, "Player_Map1", "new")));
    // Replacing keeps the key's position, so Player_Map1 stays between the other two instead of
    // moving to the end.
    EXPECT_EQ(Keys(maps.AllMapDataList), (Names{"System_Map1", "Player_Map1", "Player_Map2"}));
    EXPECT_EQ(maps.MidMapDataList.Find("Player_Map1")->mapName, "new");
    // Both lists must hold the same object, not equal copies, or a change through one would be
    // missed by the other.
    EXPECT_EQ(maps.MidMapDataList.Find("Player_Map1"), maps.AllMapDataList.Find("Player_Map1"));

    // Size 0 is below mid: the map joins the overall list while the mid list stays at three.
    maps.AddMapData(std::make_shared<map::MapFile>(NamedMap(0, "Player_Map3", "small")));
    EXPECT_TRUE(maps.AllMapDataList.Contains("Player_Map3"));
    EXPECT_EQ(maps.MidMapDataList.Size(), 3u);

    maps.DeleteMapData("Player_Map1");
    EXPECT_EQ(Keys(maps.AllMapDataList), (Names{"System_Map1", "Player_Map2", "Player_Map3"}));
    EXPECT_EQ(Keys(maps.MidMapDataList), (Names{"System_Map1", "Player_Map2"}));
}

TEST(LoadMapManager, MapIsRegisteredOnlyOnceItsFileIsWritten) {
    const fs::path folder = map::test::ScratchFolder("registry-save");
    LoadMapManager maps;
    // The target folder doesn't exist, so the write fails and returns a reason; the registry must
    // not list a map that has no file.
    EXPECT_NE(maps.SaveAndAddMapData("Player_Map1", std::make_shared<map::MapFile>(map::test::SeaMap(2)), folder / "gone"), "");
    EXPECT_TRUE(maps.AllMapDataList.Empty());

    EXPECT_EQ(maps.SaveAndAddMapData("Player_Map1", std::make_shared<map::MapFile>(map::test::SeaMap(2)), folder), "");
    EXPECT_TRUE(fs::exists(folder / "Player_Map1.bytes"));
    // The map was built without a file name; saving gives it the name it is registered under.
    EXPECT_EQ(maps.MidMapDataList.Find("Player_Map1")->mapFileName, "Player_Map1");
}

}  // namespace
}  // namespace veltrane::startup
