/*
 * Exercises the map editor from brush stroke to saved file. Picking a brush and painting a cell
 * changes the tiles, adjusts the coast around them and keeps the terrain counters in step.
 * SaveEditedMap then chooses a file name, writes the map and registers it in LoadMapManager, in
 * that order, so a refused save leaves both the folder and the registry as they were. A new map of
 * size 2 starts as 1207 sea tiles, the total that most checks here build on.
 */
#include "startup/map_edit.h"

#include "map/map_file_check.h"
#include "startup/load_map_manager.h"
#include "startup/map_io_manager.h"
#include "support/map_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace veltrane::startup {
namespace {

namespace fs = std::filesystem;

// Takes the editor by non-const reference and asks its current map on each call, so the result
// reflects the latest stroke.
std::string TerrainAt(MapEditor& editor, map::Cell cell) {
    const std::array<int32_t, 2> xy{cell.x, cell.y};
    return editor.Map().ReturnTileByXY(xy)->TerrainType.str();
}

// Counts by walking the tiles instead of reading the map's own counters, so the two can be checked
// against each other. A terrain with no tile has no entry: at() throws for it, while count() gives
// 0.
std::map<std::string, int> TerrainCounts(const state::MapData& map) {
    std::map<std::string, int> counts;
    for (const auto& tile : *map.TileDataList) ++counts[tile->TerrainType.str()];
    return counts;
}

TEST(MapEditorTest, OnePlainClickMakesItsNeighboursSeasideAndSeaUndoesIt) {
    MapEditor editor(MapEditor::NewMap(2));
    editor.PickTerrain("Plain");
    // A new editor paints single tiles: without a draw mode being set, one click changes one cell
    // to the brush's terrain.
    editor.Paint({0, 0});
    EXPECT_EQ(TerrainAt(editor, {0, 0}), "Plain");
    const auto counts = TerrainCounts(editor.Map());
    EXPECT_EQ(counts.at("Plain"), 1);
    EXPECT_EQ(counts.at("Seaside"), 6);
    EXPECT_EQ(editor.Map().TileDataList->size(), 1207u);
    EXPECT_EQ(editor.Map().PlantCount, 1);
    // Seaside counts as sea: 1200 open sea tiles and 6 seaside tiles make 1206, and with the one
    // plain tile the total is 1207.
    EXPECT_EQ(editor.Map().SeaCount, 1206);

    editor.PickTerrain("Sea");
    editor.Paint({0, 0});
    // Comparing the whole map shows that the six neighbours went back to Sea too; a leftover
    // Seaside tile would add a second entry.
    EXPECT_EQ(TerrainCounts(editor.Map()), (std::map<std::string, int>{{"Sea", 1207}}));
}

TEST(MapEditorTest, SeaOnLandBesideLandStaysSeaside) {
    MapEditor editor(MapEditor::NewMap(2));
    editor.PickTerrain("Plain");
    editor.DrawMode = "Block";
    // A block covers the cell and its six neighbours, so seven tiles become Plain.
    editor.Paint({0, 0});
    editor.PickTerrain("Sea");
    editor.DrawMode = "Point";
    editor.Paint({0, 0});
    // The centre still touches six land tiles, so the sea brush leaves Seaside there and not open
    // Sea. Plain drops from 7 to 6.
    EXPECT_EQ(TerrainAt(editor, {0, 0}), "Seaside");
    EXPECT_EQ(TerrainCounts(editor.Map()).at("Plain"), 6);
}

TEST(MapEditorTest, FillStopsAtOtherTerrainAndBlockPaintsTheRing) {
    MapEditor editor(MapEditor::NewMap(2));
    editor.PickTerrain("Plain");
    editor.DrawMode = "Block";
    editor.Paint({0, 0});
    EXPECT_EQ(TerrainCounts(editor.Map()).at("Plain"), 7);
    // Sea filled from far away covers the open sea, not the seaside ring nor the island.
    editor.PickTerrain("Mountain");
    editor.DrawMode = "Fill";
    // The start cell lies in open sea away from the island, and the fill spreads over connected
    // tiles of the terrain it starts on.
    editor.Paint({-20, -5});
    const auto counts = TerrainCounts(editor.Map());
    EXPECT_EQ(counts.at("Plain"), 7);
    EXPECT_EQ(counts.count("Sea"), 0u);
    // No tile is lost or counted twice: the mountain, plain and sea counters still add up to the
    // whole map.
    EXPECT_EQ(editor.Map().MountainCount + editor.Map().PlantCount + editor.Map().SeaCount, 1207);
    // No Sea tile is left, so what remains in this counter is the seaside ring.
    EXPECT_GT(editor.Map().SeaCount, 0);
}

TEST(MapEditorTest, OneBrushAtATimeAndNoneWithoutABrush) {
    MapEditor editor(MapEditor::NewMap(2));
    // Painting without a brush changes nothing and raises no error.
    editor.Paint({0, 0});
    EXPECT_EQ(TerrainCounts(editor.Map()).at("Sea"), 1207);
    editor.PickTerrain("Plain");
    // Picking a resource drops the terrain brush, so the next stroke sets oil and leaves the
    // tile's terrain as Sea.
    editor.PickResource("Oil");
    EXPECT_EQ(editor.TerrainBrush(), "");
    editor.Paint({0, 0});
    EXPECT_EQ(TerrainAt(editor, {0, 0}), "Sea");
    EXPECT_EQ(editor.Map().OilCount, 1);
    editor.PickTerrain("Plain");
    EXPECT_EQ(editor.ResourceBrush(), "");
    editor.ExitEditMode();
    EXPECT_FALSE(editor.HasBrush());

    // Cleaning removes the oil placed above and leaves 1207 sea tiles, which the entries below
    // confirm.
    editor.Clean();
    const auto info = editor.MapInfo();
    ASSERT_EQ(info.size(), 8u);
    // The entries are read by position, so their order matters: index 0 is the tile total, 3 the
    // sea tiles and 5 the oil tiles.
    EXPECT_EQ(info[0], (std::pair<std::string, std::string>{"总地块", "1207"}));
    EXPECT_EQ(info[3], (std::pair<std::string, std::string>{"海洋地块", "1207"}));
    EXPECT_EQ(info[5], (std::pair<std::string, std::string>{"石油地块", "0"}));
}

TEST(MapEditorSaveTest, NewMapsTakeTheFirstFreeNumberAndAreRegisteredOnceWritten) {
    const fs::path folder = map::test::ScratchFolder("map-edit-save");
    LoadMapManager maps;
    // The content isn't a valid map, yet the number counts as taken because the file exists. The
    // new map therefore gets number 2 and this file isn't overwritten.
    std::ofstream(folder / "Player_Map1.bytes") << "taken";
    MapEditor editor(MapEditor::NewMap(2));
    editor.PickTerrain("Plain");
    editor.Paint({0, 0});
    // The true marks a new map, so the file name is left for the save to choose; the last argument
    // is true only for the map-editor build.
    const MapEditSaveResult saved = SaveEditedMap(maps, editor.Map(), true, "", "Island", folder, false);
    ASSERT_TRUE(saved.Saved()) << saved.detail;
    EXPECT_EQ(saved.fileName, "Player_Map2");
    ASSERT_TRUE(maps.MidMapDataList.Contains("Player_Map2"));
    const MapLoad load = MapIOManager::LoadMapFile(folder / "Player_Map2.bytes");
    ASSERT_TRUE(load.map);
    // The written file must pass the map check and carry the counters left by the stroke: 1 plain
    // and 1206 sea tiles, seaside included.
    EXPECT_EQ(map::CheckMapFile(*load.map), "");
    EXPECT_EQ(load.map->mapName, "Island");
    EXPECT_EQ(load.map->plantCount, 1);
    EXPECT_EQ(load.map->seaCount, 1206);
    EXPECT_EQ(load.map->tiles.size(), 1207u);
}

TEST(MapEditorSaveTest, AnEditedMapIsWrittenInPlaceAndABuiltInCopyTakesAPlayerNumber) {
    const fs::path folder = map::test::ScratchFolder("map-edit-in-place");
    LoadMapManager maps;
    MapEditor editor(MapEditor::NewMap(3));
    // An existing player map keeps the file name passed in, and its size 3 puts it in the large
    // list.
    MapEditSaveResult saved = SaveEditedMap(maps, editor.Map(), false, "Player_Map4", "", folder, false);
    EXPECT_EQ(saved.fileName, "Player_Map4");
    EXPECT_TRUE(maps.LargeMapDataList.Contains("Player_Map4"));
    saved = SaveEditedMap(maps, editor.Map(), false, "System_Map3", "", folder, false);
    // Number 1 is free although 4 is taken: the search starts from the lowest number, not after
    // the highest in use.
    EXPECT_EQ(saved.fileName, "Player_Map1");
    EXPECT_FALSE(fs::exists(folder / "System_Map3.bytes"));
    EXPECT_FALSE(maps.AllMapDataList.Contains("System_Map3"));
    // The map-editor build's built-in maps are resources without an extension, numbered on.
    std::ofstream(folder / "System_Map1");
    // In the map-editor build the taken System_Map1 pushes a new map to System_Map2, written
    // without the .bytes extension.
    saved = SaveEditedMap(maps, editor.Map(), true, "", "", folder, true);
    EXPECT_EQ(saved.fileName, "System_Map2");
    EXPECT_TRUE(fs::exists(folder / "System_Map2"));
}

TEST(MapEditorSaveTest, RefusedSavesWriteAndRegisterNothing) {
    const fs::path folder = map::test::ScratchFolder("map-edit-refused");
    LoadMapManager maps;
    MapEditor editor(MapEditor::NewMap(2));
    // An edited map without its file name.
    MapEditSaveResult result = SaveEditedMap(maps, editor.Map(), false, "", "", folder, false);
    EXPECT_EQ(result.errorKey, kNoMapFileName);
    // Every number taken.
    for (int n = 1; n <= 9999; ++n) std::ofstream(folder / ("Player_Map" + std::to_string(n) + ".bytes"));
    result = SaveEditedMap(maps, editor.Map(), true, "", "", folder, false);
    EXPECT_EQ(result.errorKey, kNoFreeMapNumber);
    // A map the loader would refuse is not written over the file it was to replace.
    const fs::path one = map::test::ScratchFolder("map-edit-bad");
    std::ofstream(one / "Player_Map1.bytes") << "old";
    // One unknown terrain name makes the whole map invalid. It is set directly on the tile because
    // the brushes aren't needed to produce it.
    editor.Map().TileDataList->front()->TerrainType = "Lava";
    result = SaveEditedMap(maps, editor.Map(), false, "Player_Map1", "", one, false);
    EXPECT_EQ(result.errorKey, kMapNotWritten);
    // The same registry served all three refused saves, so an entry left by one of them would show
    // here.
    EXPECT_TRUE(maps.AllMapDataList.Empty());
    std::ifstream kept(one / "Player_Map1.bytes");
    std::string content;
    kept >> content;
    // The old text is still there, so the map was checked before the target file was opened for
    // writing.
    EXPECT_EQ(content, "old");
}

TEST(MapEditorSaveTest, ADamagedMapIsRefusedForEditingAndKept) {
    const fs::path folder = map::test::ScratchFolder("map-edit-damaged");
    const fs::path file = folder / "Player_Map1.bytes";
    std::vector<std::uint8_t> bytes = map::EncodeMapFile(map::test::SeaMap(2, "Player_Map1"));
    // Half of the bytes leave a file that starts correctly but ends too early.
    bytes.resize(bytes.size() / 2);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_NE(CheckMapForEditing(file), "");
    // The check only reads: the damaged file keeps its size and is neither deleted nor rewritten.
    EXPECT_EQ(fs::file_size(file), bytes.size());
    const std::vector<std::uint8_t> good = map::EncodeMapFile(map::test::SeaMap(2, "Player_Map1"));
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size()));
    // The same path passes once it holds a whole map, so the refusal came from the content and not
    // from the name or folder.
    EXPECT_EQ(CheckMapForEditing(file), "");
}

}  // namespace
}  // namespace veltrane::startup
