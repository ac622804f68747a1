/*
 * Checks how a map's tile list becomes a CityMap and how the objects of its tiles are made through
 * a MapView. The tests fill a MapData, hand it to CityMap::Build or GeneraMapByMapData, and
 * compare neighbours, terrain counts and view calls with expected values. The built map points at
 * the MapData's own tiles, so what the generating functions write can be read back through either.
 * List order matters: it decides the order of neighbours, of counted terrains and of view calls.
 */
#include "map/city_map.h"
#include "map/map_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace veltrane::map {
namespace {

// The position is derived from the cell, so the two agree: the cell serves lookups through the
// grid, while the neighbour table is a matter of distance between positions.
std::shared_ptr<state::TileData> TileAt(int32_t id, Cell cell, std::string_view terrain = "Plain") {
    auto tile = std::make_shared<state::TileData>();
    tile->ID = id;
    tile->CorX = static_cast<float>(cell.x);
    tile->CorY = static_cast<float>(cell.y);
    const engine::Vec2 p = TilePosition(cell);
    tile->PosX = p.x;
    tile->PosY = p.y;
    tile->TerrainType = terrain;
    return tile;
}

state::MapData NewMap(int32_t size) {
    state::MapData map;
    map.TileDataListInit(size);
    return map;
}

TEST(CityMap, TerrainClasses) {
    for (const auto& [name, expected] : {std::pair{"Sea", TerrainClass::Water}, std::pair{"Seaside", TerrainClass::Water},
                                         std::pair{"Mountain", TerrainClass::Mountain}, std::pair{"Mountain6", TerrainClass::Mountain},
                                         std::pair{"Plain", TerrainClass::Plain}, std::pair{"None", TerrainClass::None},
                                         std::pair{"Desert", TerrainClass::OtherLand}}) {
        EXPECT_EQ(ClassifyTerrain(state::Text(name)), expected) << name;
    }
    // A null terrain is not the same as the text "None": it falls through to the class of unlisted
    // land.
    EXPECT_EQ(ClassifyTerrain(state::Text::Null()), TerrainClass::OtherLand);
}

// The neighbour table is the tiles within distance 1.0 of a tile, itself and "None" tiles left
// out, in tile-list order, also for a tile list in no particular order.
TEST(CityMap, NeighbourTableIsTheNearTilesInTileListOrder) {
    state::MapData map = NewMap(2);
    std::mt19937 random(5);
    for (const auto& tile : *map.TileDataList) {
        if (random() % 9 == 0) tile->TerrainType = "None";
    }
    // Shuffling makes list order differ from id order, so a table sorted by id would fail. The
    // quick data is generated again afterwards, before the build.
    std::shuffle(map.TileDataList->begin(), map.TileDataList->end(), random);
    map.GeneraQuickData();
    const CityMapBuild built = CityMap::Build(map);
    ASSERT_TRUE(built.map);
    const CityMap& city = *built.map;
    for (size_t i = 0; i < city.TileCount(); ++i) {
        const state::TileData& tile = city.Tile(i);
        std::vector<int32_t> expected;
        if (tile.TerrainType != "None") {
            for (const auto& other : *map.TileDataList) {
                const float dx = other->PosX - tile.PosX;
                const float dy = other->PosY - tile.PosY;
                // The tile itself is left out by address, which works because the city map refers
                // to the very objects in the list. With copies, each tile would find itself at
                // distance 0. Squared distances suffice, as the limit 1.0 is its own square.
                if (other.get() != &tile && other->TerrainType != "None" && dx * dx + dy * dy <= 1.0f) expected.push_back(other->ID);
            }
        }
        std::vector<int32_t> got;
        // Neighbours are given as indices into the city map, so they are turned into ids before
        // the comparison.
        for (const uint32_t n : city.Neighbours(i)) got.push_back(city.IdAt(n));
        ASSERT_EQ(got, expected) << tile.ID;
    }
}

TEST(CityMap, NullTilesAreLeftOutAndSharedCellsRefused) {
    state::MapData map;
    map.TileDataList->push_back(TileAt(0, {0, 0}));
    map.TileDataList->push_back(nullptr);
    map.TileDataList->push_back(TileAt(1, {2, 0}));
    const CityMapBuild built = CityMap::Build(map);
    ASSERT_TRUE(built.map);
    // The null entry takes no index: three list entries give two tiles, and the tile at list index
    // 2 is still found by its id 1.
    EXPECT_EQ(built.map->TileCount(), 2u);
    EXPECT_EQ(built.map->TileById(1), (*map.TileDataList)[2].get());
    EXPECT_EQ(built.map->TileById(5), nullptr);
    // This tile has an id of its own but stands on the cell of tile 1. The build then gives no
    // map, and its error names the cell as "2+0".
    map.TileDataList->push_back(TileAt(2, {2, 0}));
    const CityMapBuild shared = CityMap::Build(map);
    EXPECT_FALSE(shared.map);
    EXPECT_NE(shared.error.find("2+0"), std::string::npos) << shared.error;
}

TEST(MapObjects, BuildingOrderDrawsHigherRowsBehind) {
    // Each row up lowers the order by 2, and odd columns lie 1 above even ones: 99 - 2 * 8 = 83
    // for column 0, 100 + 2 * 8 = 116 for column 1. Columns -1 and -47 check that negative odd
    // columns count as odd, although their remainder by 2 is -1 in C++.
    EXPECT_EQ(BuildingSortingOrder({0, 8}), 83);
    EXPECT_EQ(BuildingSortingOrder({1, -8}), 116);
    EXPECT_EQ(BuildingSortingOrder({-1, 0}), 100);
    EXPECT_EQ(BuildingSortingOrder({0, 12}), 75);
    EXPECT_EQ(BuildingSortingOrder({-47, -12}), 124);
}

// Returns the entries as a sequence, so comparisons check the order of the keys as well as the
// counts.
std::vector<std::pair<std::string, int32_t>> Counts(const state::TileData& tile) { return tile.TerrainEffectDic->entries(); }

TEST(MapObjects, TerrainNeighbourhoodCountsTheNeighboursTerrains) {
    state::MapData map;
    // Around (2, 1): W (0, 1), lower-left (1, 1), upper-left (1, 2), lower-right (3, 1),
    // upper-right (3, 2), E (4, 1).
    const std::vector<std::pair<Cell, std::string_view>> around{
        {{0, 1}, "Sea"}, {{1, 1}, "Mountain4"}, {{1, 2}, "None"}, {{3, 1}, "Sea"}, {{3, 2}, "Seaside"}, {{4, 1}, "Plain"}};
    int32_t id = 0;
    // Tiles are listed column by column, bottom row first, which fixes the key order expected
    // below: (0, 1), (1, 1), (3, 1), (3, 2), (4, 1).
    for (int32_t x = 0; x <= 4; ++x) {
        for (int32_t y = 0; y <= 2; ++y) {
            std::string_view terrain = "None";
            for (const auto& [cell, name] : around) {
                if (cell == Cell{x, y}) terrain = name;
            }
            if (x == 2 && y == 1) terrain = "Plain";
            map.TileDataList->push_back(TileAt(id++, {x, y}, terrain));
        }
    }
    const CityMapBuild built = CityMap::Build(map);
    GeneraTerrainEffect(*built.map);
    // Keys in the order the neighbours stand in the tile list.
    EXPECT_EQ(Counts(*built.map->TileById(*built.map->Grid().IdAt({2, 1}))),
              (std::vector<std::pair<std::string, int32_t>>{{"Sea", 2}, {"Mountain", 1}, {"Seaside", 1}, {"Plain", 1}}));
    // A "None" tile still counts its neighbours; a tile among "None" tiles alone counts nothing.
    EXPECT_EQ(Counts(*built.map->TileById(*built.map->Grid().IdAt({1, 2}))),
              (std::vector<std::pair<std::string, int32_t>>{{"Sea", 1}, {"Plain", 1}, {"Seaside", 1}}));
    EXPECT_TRUE(Counts(*built.map->TileById(*built.map->Grid().IdAt({0, 2}))).empty());
    // The centre has two "Sea" neighbours and one "Mountain4", which was counted under "Mountain".
    EXPECT_TRUE(built.map->TileById(*built.map->Grid().IdAt({2, 1}))->IsNearSea());
    EXPECT_TRUE(built.map->TileById(*built.map->Grid().IdAt({2, 1}))->IsNearMountain());
}

// A view that writes down the order of its calls.
class CallLog : public MapView {
public:
    // One entry a call. Only "tile" entries carry an id, so the entries that follow one are taken
    // to belong to that tile.
    std::vector<std::string> calls;
    void CreateTileObject(const state::TileData& t) override { calls.push_back("tile " + std::to_string(t.ID)); }
    void ChangeBlockLandImage(const state::TileData&) override { calls.push_back("land"); }
    void SetBuildingSortingOrder(const state::TileData&, int32_t order) override { calls.push_back("order " + std::to_string(order)); }
    void RereshBuildingImage(const state::TileData&, bool skip) override { calls.push_back(skip ? "building skip" : "building"); }
    void GeneraSmallIcon(const state::TileData&) override { calls.push_back("icon"); }
    void CreateTileCompanions(const state::TileData&) override { calls.push_back("companions"); }
    void DrawResource(const state::TileData&) override { calls.push_back("resource"); }
    void HideLayerCanvas() override { calls.push_back("hide canvas"); }
};

TEST(MapObjects, TheGameSceneAndTheEditorMakeTheirOwnObjects) {
    state::MapData map;
    map.TileDataList->push_back(TileAt(0, {0, 8}, "Sea"));
    map.TileDataList->push_back(TileAt(1, {2, 8}, "Plain"));
    (*map.TileDataList)[0]->BlockImage.SetNull();
    CallLog game;
    const CityMapBuild built = GeneraMapByMapData(map, SceneKind::Game, true, game);
    ASSERT_TRUE(built.map);
    // Each tile is finished before the next begins, and the canvas is hidden once, at the end.
    // Both tiles get order 83 because they share row 8 and stand in even columns.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"tile 0", "land", "order 83", "building skip", "icon", "companions", "tile 1", "land",
                                                    "order 83", "building skip", "icon", "companions", "hide canvas"}));
    EXPECT_EQ((*map.TileDataList)[0]->BlockImage, "");
    EXPECT_EQ(Counts(*(*map.TileDataList)[1]), (std::vector<std::pair<std::string, int32_t>>{{"Sea", 1}}));

    CallLog editor;
    (*map.TileDataList)[1]->TerrainEffectDic->clear();
    // The counts left by the first pass were cleared above, so an empty dictionary afterwards
    // shows that this pass wrote none.
    GeneraMapByMapData(map, SceneKind::MapEditor, false, editor);
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"tile 0", "land", "resource", "tile 1", "land", "resource"}));
    EXPECT_TRUE((*map.TileDataList)[1]->TerrainEffectDic->empty());

    state::MapData empty;
    CallLog none;
    const CityMapBuild nothing = GeneraMapByMapData(empty, SceneKind::Game, true, none);
    ASSERT_TRUE(nothing.map);
    EXPECT_EQ(nothing.map->TileCount(), 0u);
    // Without tiles even the closing "hide canvas" call is left out, though the build itself
    // succeeds.
    EXPECT_TRUE(none.calls.empty());
}

}  // namespace
}  // namespace veltrane::map
