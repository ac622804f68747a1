/*
 * Checks how a MapData lays out its tiles, finds them again and adds them up. The layout, lookup
 * and sorting tests fill a map with TileDataListInit, which makes the tile list and both lookups
 * in one call. The terrain and population tests push a few tiles by hand instead, so that each
 * expected total can be worked out on paper. The list and the lookups share the same tile objects,
 * so a change made through one is seen through the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "state/map_data.h"

namespace veltrane::state {
namespace {

TEST(MapData, NewMapsHaveTheGridOfTheirSize) {
    const std::size_t tiles[] = {715, 945, 1207, 1701, 2375};
    for (int32_t size = 0; size < 5; ++size) {
        MapData map;
        ASSERT_TRUE(map.TileDataListInit(size));
        EXPECT_EQ(map.Size, size);
        ASSERT_EQ(map.TileDataList->size(), tiles[size]);
        for (std::size_t i = 0; i < tiles[size]; ++i) ASSERT_EQ((*map.TileDataList)[i]->ID, int32_t(i));
        // A repeated id or coordinate key would leave its lookup shorter than the list.
        EXPECT_EQ(map.ID_To_TileData->size(), tiles[size]);
        EXPECT_EQ(map.Cor_To_TileData->size(), tiles[size]);
    }
    MapData map;
    EXPECT_FALSE(map.TileDataListInit(5));
    EXPECT_TRUE(map.TileDataList->empty());
}

TEST(MapData, SizeZeroRunsColumnByColumn) {
    MapData map;
    map.TileDataListInit(0);
    struct Case {
        int32_t id;
        float x, y, pos_y;
    };
    // Size 0 spans x from -27 to 27 and y from -6 to 6, so id = (x + 27) * 13 + (y + 6), and the
    // centre is 27 * 13 + 6 = 357. The odd columns here sit 0.75 lower: y = -6 lies at -9.75 for x
    // = -27 but at -9.0 for x = -26.
    const Case cases[] = {{0, -27, -6, 1.5f * -6 - 0.75f},
                          {12, -27, 6, 1.5f * 6 - 0.75f},
                          {13, -26, -6, -9.0f},
                          {357, 0, 0, 0.0f},
                          {714, 27, 6, 1.5f * 6 - 0.75f}};
    for (const Case& c : cases) {
        Ref<TileData> tile = map.ReturnTileByID(c.id);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->CorX, c.x) << c.id;
        EXPECT_EQ(tile->CorY, c.y) << c.id;
        EXPECT_EQ(tile->PosY, c.pos_y) << c.id;
        EXPECT_EQ(tile->PosX, 0.43f * c.x) << c.id;
        EXPECT_EQ(tile->TerrainType, "Sea");
    }
    EXPECT_EQ(map.ReturnTileByXY(std::vector<int32_t>{0, 0})->ID, 357);
    // The text key is x, a plus sign, then y with its own sign, so a negative y gives "+-" as in
    // "-27+-6".
    EXPECT_EQ(map.ReturnTileByXY(std::vector<int32_t>{-3, 5}), map.Cor_To_TileData->value_or("-3+5", nullptr));
    EXPECT_EQ(*map.Cor_To_IDList->find("-27+-6"), 0);
}

TEST(MapData, LookupsAreTheListsOwnTiles) {
    MapData map;
    map.TileDataListInit(0);
    (*map.TileDataList)[5]->LandPrice = 99;
    EXPECT_EQ(map.ReturnTileByID(5)->LandPrice, 99);
    EXPECT_EQ(map.ReturnTileByID(100000), nullptr) << "a filled lookup answers no tile for an unknown id";
    EXPECT_EQ(map.ReturnTileByXY(std::vector<int32_t>{100, 100}), nullptr);
    EXPECT_EQ(map.ReturnTileByXY(std::vector<int32_t>{1}), nullptr);
}

TEST(MapData, EmptyLookupsScanTheList) {
    MapData map;
    map.TileDataListInit(0);
    // With both lookups emptied the answers can only come from the list, and an unknown id then
    // yields a blank tile where a filled lookup yields null.
    map.Cor_To_TileData->clear();
    map.ID_To_TileData->clear();
    EXPECT_EQ(map.ReturnTileByID(20), (*map.TileDataList)[20]);
    EXPECT_EQ(map.ReturnTileByXY(std::vector<int32_t>{0, 0}), (*map.TileDataList)[357]);
    Ref<TileData> stray = map.ReturnTileByID(5000);
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->ID, 0) << "a blank tile outside the map";
    EXPECT_NE(stray, (*map.TileDataList)[0]);
}

TEST(MapData, QuickDataRefusesADuplicateCell) {
    MapData map;
    map.TileDataListInit(0);
    (*map.TileDataList)[3]->CorX = (*map.TileDataList)[1]->CorX;
    (*map.TileDataList)[3]->CorY = (*map.TileDataList)[1]->CorY;
    // Tile 3 now claims the cell of tile 1, so the rebuild stops with only ids 0, 1 and 2 entered.
    // The 715 earlier entries are gone, which means a failed rebuild leaves a partial lookup.
    EXPECT_FALSE(map.GeneraQuickData());
    EXPECT_EQ(map.ID_To_TileData->size(), 3u);
}

TEST(MapData, TerrainCountsFollowTheTerrain) {
    MapData map;
    for (const char* terrain : {"Seaside", "Seaside", "Plain", "Mountain4", "None", "Sea"}) {
        auto tile = std::make_shared<TileData>();
        tile->TerrainType = terrain;
        map.TileDataList->push_back(tile);
    }
    (*map.TileDataList)[2]->ResourceType = "Oil";
    (*map.TileDataList)[3]->ResourceType = "Iron";
    // The "None" tile adds to neither side: sea is two seaside plus one sea, land is two seaside,
    // one plain and one mountain. Each counted tile brings an area of 10, hence 40 and 30.
    ASSERT_TRUE(map.TileTypeCount());
    EXPECT_EQ(map.SeaCount, 3);
    EXPECT_EQ(map.UnSeaCount, 4) << "seaside counts as sea and as land";
    EXPECT_EQ(map.PlantCount, 1);
    EXPECT_EQ(map.MountainCount, 1);
    EXPECT_EQ(map.OilCount, 1);
    EXPECT_EQ(map.IronCount, 1);
    EXPECT_EQ(map.LandArea, 40.0f);
    EXPECT_EQ(map.SeaArea, 30.0f);
    EXPECT_FLOAT_EQ(map.CanBuildArea, 7.5f + 7.5f + 10.0f + 3.5f);

    (*map.TileDataList)[4]->TerrainType = Text::Null();
    EXPECT_FALSE(map.TileTypeCount()) << "an unknown terrain stops the count";
    (*map.TileDataList)[4]->TerrainType = "Lava";
    EXPECT_FALSE(map.TileTypeCount());
}

TEST(MapData, PopulationTotalsFollowWealth) {
    MapData map;
    auto tile = std::make_shared<TileData>();
    tile->PopulationStatic = 10.7f;
    tile->WorkAgePopulation = 5;
    tile->WealthLevel = "Mid";
    map.TileDataList->push_back(tile);
    map.UpdatePopulation();
    // The overall total drops the fraction of 10.7, while the total for the wealth level keeps it.
    EXPECT_EQ(map.Population, 10.0f);
    EXPECT_FLOAT_EQ(map.MidPopulation, 10.7f);
    EXPECT_EQ(map.MidWorkPopulation, 5.0f);
    tile->WealthLevel = "";
    // A second update starts from zero: Population stays at 10 instead of reaching 20, and the Mid
    // total empties once no tile has that level.
    map.UpdatePopulation();
    EXPECT_EQ(map.Population, 10.0f);
    EXPECT_EQ(map.MidPopulation, 0.0f);
}

TEST(MapData, LandPriceOrderIsTheSameOnEveryRun) {
    MapData map;
    map.TileDataListInit(0);
    const float prices[] = {5, 9, 5, std::numeric_limits<float>::quiet_NaN(), 9, 0};
    // Tiles listed out of id order, so that only the tie rule can give ids in order.
    std::reverse(map.TileDataList->begin(), map.TileDataList->end());
    // Prices go by id, not by list position, so ids 1, 4, 7 and so on tie at 9 and id 1 must come
    // first.
    for (std::size_t i = 0; i < map.TileDataList->size(); ++i) {
        (*map.TileDataList)[i]->LandPrice = prices[(*map.TileDataList)[i]->ID % 6];
    }
    map.TileLandPriceSort();
    const auto& sorted = *map.LandPrice_SortedTiles;
    ASSERT_EQ(sorted.size(), map.TileDataList->size());
    EXPECT_EQ(sorted.front()->LandPrice, 9);
    EXPECT_EQ(sorted.front()->ID, 1);
    EXPECT_TRUE(std::isnan(sorted.back()->LandPrice));
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const TileData& a = *sorted[i - 1];
        const TileData& b = *sorted[i];
        // Skipping a NaN here and refusing one just before a real price together force the NaN
        // tiles into one run at the end.
        if (std::isnan(b.LandPrice)) continue;
        ASSERT_FALSE(std::isnan(a.LandPrice));
        ASSERT_TRUE(a.LandPrice > b.LandPrice || (a.LandPrice == b.LandPrice && a.ID < b.ID)) << i;
    }
}

}  // namespace
}  // namespace veltrane::state
