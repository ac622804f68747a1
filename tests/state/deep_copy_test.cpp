/*
 * Checks that a deep copy is a separate object graph whose internal links point at its own
 * objects. Each test builds a source, copies it with Clone::DeepCopyByBinary, then changes the
 * copy or compares pointers with the source.
 */
#include <gtest/gtest.h>

#include "state/deep_copy.h"
#include "state/game_data.h"

namespace veltrane::state {
namespace {

TEST(DeepCopy, AMapCopyKeepsItsLookupsOnItsOwnTiles) {
    auto source = std::make_shared<MapData>();
    source->TileDataListInit(0);
    // Fills the sorted list, so that the copy has one to check.
    source->TileLandPriceSort();
    Ref<MapData> copy = Clone::DeepCopyByBinary(source);
    ASSERT_NE(copy, source);
    (*copy->TileDataList)[10]->BlockType = "Res";
    EXPECT_EQ(copy->ReturnTileByID(10)->BlockType, "Res");
    // Pointer equality matters here: a lookup holding an equal but separate tile would miss later
    // changes to the list's tile.
    EXPECT_EQ(copy->Cor_To_TileData->value_or(MapData::GridKey(-27, 4), nullptr), (*copy->TileDataList)[10]);
    EXPECT_TRUE(std::find(copy->LandPrice_SortedTiles->begin(), copy->LandPrice_SortedTiles->end(),
                          (*copy->TileDataList)[10]) != copy->LandPrice_SortedTiles->end());
    EXPECT_EQ(source->ReturnTileByID(10)->BlockType, "none");
    EXPECT_EQ((*source->TileDataList)[10]->BlockType, "none");
}

TEST(DeepCopy, ACityCopySharesNothingWithItsSource) {
    GameData city;
    city.mapData->TileDataListInit(0);
    auto oil = std::make_shared<TradeData>();
    oil->ProductName = "Oil";
    oil->CurrentTradeEVent = std::make_shared<RandomTradeEVentData>();
    city.TradeDataList->push_back(oil);
    city.AddString_To_DataDict(oil);
    city.SimpleTileDataDict->insert_or_assign(0, std::vector<Ref<SimpleTileData>>{std::make_shared<SimpleTileData>()});
    GameData copy = Clone::DeepCopyByBinary(city);
    ASSERT_NE(copy.mapData, city.mapData);
    EXPECT_NE((*copy.TradeDataList)[0], oil);
    // The dictionary and the list must share one object inside the copy, as they do in the source.
    EXPECT_EQ(*copy.TradeDataString_To_DataDict->find("Oil"), (*copy.TradeDataList)[0]);
    EXPECT_NE((*copy.TradeDataList)[0]->CurrentTradeEVent, oil->CurrentTradeEVent);
    EXPECT_NE((**copy.SimpleTileDataDict->find(0))[0], (**city.SimpleTileDataDict->find(0))[0]);
    (*copy.mapData->TileDataList)[0]->OutForWorkRecord->insert_or_assign(1, 2.0f);
    // The flow was added to the copy's tile 0 only, so the source's record must still be empty.
    EXPECT_TRUE((*city.mapData->TileDataList)[0]->OutForWorkRecord->empty());
}

TEST(DeepCopy, ValuesAndNulls) {
    EXPECT_EQ(Clone::DeepCopyByBinary(Ref<TileData>()), nullptr);
    List<int32_t> twice = std::vector<int32_t>{4, 4};
    // The repeated 4 must survive, as a list keeps duplicates.
    EXPECT_EQ(*Clone::DeepCopyByBinary(twice), (std::vector<int32_t>{4, 4}));
    EXPECT_TRUE(Clone::DeepCopyByBinary(List<int32_t>{})->empty());
    EXPECT_TRUE(Clone::DeepCopyByBinary(List<Ref<TileData>>::Null()).IsNull());
    List<TextIdsPair> districts = std::vector<TextIdsPair>{{Text("CBD"), std::vector<int32_t>{1, 2}}};
    EXPECT_EQ(Clone::DeepCopyByBinary(districts), districts);
}

}  // namespace
}  // namespace veltrane::state
