/*
 * Checks a single map tile: its starting values, the updates that keep its numbers in range, the
 * values derived from its texts and coordinates, and the lists and maps it owns. Most tests change
 * a tile step by step, so later expectations build on the state left by earlier lines. No map is
 * needed, though one test passes in a TradeData record that the tile updates together with itself.
 */
#include <gtest/gtest.h>

#include <limits>

#include "state/economy_records.h"
#include "state/tile_data.h"

namespace veltrane::state {
namespace {

TEST(TileData, ANewTileIsAnEmptyCell) {
    TileData tile, other;
    EXPECT_EQ(tile.BlockType, "none");
    EXPECT_EQ(tile.TerrainType, "Sea");
    EXPECT_EQ(tile.ResourceType, "None");
    EXPECT_EQ(tile.BlockImage, "None");
    EXPECT_EQ(tile.BlockPrefix, "None");
    EXPECT_EQ(tile.WealthLevel, "");
    EXPECT_EQ(tile.CreateDate, -1);
    EXPECT_EQ(tile.GrowthLimitDate, -1);
    EXPECT_TRUE(tile.IsKeepBlockLimit);
    EXPECT_EQ(tile.TrafficCost, 1);
    EXPECT_EQ(tile.TrafficPoints, 5);
    EXPECT_EQ(tile.TrafficPointsSea, 6);
    EXPECT_EQ(tile.TrafficCapacity, 1);
    EXPECT_EQ(tile.MinSatisfactionRate, 100);
    EXPECT_EQ(*tile.FrontPosition, std::vector<float>(7, 0.0f));
    EXPECT_EQ(*tile.BackPosition, std::vector<float>(7, 0.0f));
    EXPECT_TRUE(tile.HaveTech->empty());
    // The addresses are compared because each tile needs a list of its own; with a shared one, a
    // tech added to one tile would appear on the other.
    EXPECT_NE(&*tile.HaveTech, &*other.HaveTech);
}

TEST(TileData, ClampedUpdates) {
    TileData tile;
    // 85 + 30 would be 115 and stops at 100; below, 10 - 30 stops at 0.
    tile.Happiness = 85;
    tile.HappinessChange(30);
    EXPECT_EQ(tile.Happiness, 100);
    tile.Happiness = 10;
    tile.HappinessChange(-30);
    EXPECT_EQ(tile.Happiness, 0);
    tile.PopulationStatic = 3;
    // 3 - 5 would be -2 and is held at 0, while 3 + 2.5 passes through unchanged as 5.5, so
    // fractions survive.
    tile.ChangePeopleStatic(-5);
    EXPECT_EQ(tile.PopulationStatic, 0);
    tile.PopulationStatic = 3;
    tile.ChangePeopleStatic(2.5f);
    EXPECT_EQ(tile.PopulationStatic, 5.5f);
}

TEST(TileData, DerivedValues) {
    TileData tile;
    tile.BlockType = "Res";
    EXPECT_EQ(tile.BlockType_WithWealthLevel(), "Res");
    tile.WealthLevel = "Mid";
    tile.BlockType = "Com";
    EXPECT_EQ(tile.BlockType_WithWealthLevel(), "MidCom");
    // "Mid" is still set here, yet "Gov" gets no prefix as "Com" did. WealthLevelNum depends on
    // the wealth level alone and therefore still gives 2.
    tile.BlockType = "Gov";
    EXPECT_EQ(tile.BlockType_WithWealthLevel(), "Gov");
    EXPECT_EQ(tile.WealthLevelNum(), 2);
    tile.WealthLevel = Text::Null();
    EXPECT_EQ(tile.WealthLevelNum(), 1);

    struct Terrain {
        const char* name;
        bool land;
    };
    // "Seaside" and "None" are not land, so the test for land is more than a comparison with
    // "Sea".
    for (Terrain t : {Terrain{"Seaside", false}, Terrain{"Sea", false}, Terrain{"None", false},
                      Terrain{"Mountain4", true}, Terrain{"Plain", true}}) {
        tile.TerrainType = t.name;
        EXPECT_EQ(tile.IsLand(), t.land) << t.name;
    }
    // Nearness is read from the terrain effects and not from the tile's own terrain, which is
    // "Plain" after the loop.
    tile.TerrainEffectDic->insert_or_assign("Seaside", 2);
    EXPECT_TRUE(tile.IsNearSea());
    EXPECT_FALSE(tile.IsNearMountain());

    // The conversion cuts toward zero, so -3.7 becomes -3 and not -4.
    tile.CorX = -3.7f;
    tile.CorY = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(tile.CorXY(), (std::vector<int32_t>{-3, 0})) << "NaN coordinates give 0, not undefined behaviour";
    // A value beyond int32 is clamped to the largest one, because a direct cast would be undefined
    // in C++.
    tile.CorY = 1e20f;
    EXPECT_EQ(tile.CorXY()[1], std::numeric_limits<int32_t>::max());

    TileData empty;
    EXPECT_TRUE(empty.IsNoBuildTile());
    // A single facility is enough for the tile to stop counting as one without buildings.
    empty.HaveFacilities->push_back("Buoy");
    EXPECT_FALSE(empty.IsNoBuildTile());
    empty.IsClose = true;
    EXPECT_TRUE(empty.SkipCheck());
}

TEST(TileData, EffectList) {
    TileData tile;
    // The number is a target and not an increment: asking for 1 twice leaves one repeat, asking
    // for 3 raises it to three, and a later 2 does not lower it.
    tile.AddEffectList("BesideSea", 1);
    tile.AddEffectList("BesideSea", 1);
    EXPECT_EQ(tile.GuihuaSpecialEffectList->size(), 1u);
    tile.AddEffectList("BesideSea", 3);
    EXPECT_EQ(tile.GuihuaSpecialEffectList->size(), 3u);
    tile.AddEffectList("BesideSea", 2);
    EXPECT_EQ(tile.GuihuaSpecialEffectList->size(), 3u);
    // A target of 0 adds no repeats but still enters the name in the list without repeats.
    tile.AddEffectList("CBD", 0);
    EXPECT_EQ(tile.GuihuaSpecialEffectList->size(), 3u);
    EXPECT_EQ(*tile.GuihuaSpecialEffectList_NoRepeat, (std::vector<Text>{"BesideSea", "CBD"}));
    tile.RemoveEffectList("Absent");
    EXPECT_EQ(tile.GuihuaSpecialEffectList->size(), 3u);
    // Each call removes one repeat, so three are needed. The list without repeats is not reduced
    // and keeps both names.
    for (int i = 0; i < 3; ++i) tile.RemoveEffectList("BesideSea");
    EXPECT_TRUE(tile.GuihuaSpecialEffectList->empty());
    EXPECT_EQ(tile.GuihuaSpecialEffectList_NoRepeat->size(), 2u);
}

TEST(TileData, TechsAndProducts) {
    TileData tile;
    tile.AddTech("Patrols");
    tile.AddTech("Patrols");
    EXPECT_EQ(tile.HaveTech->size(), 1u);
    tile.RemoveTech("Absent");
    tile.RemoveTech("Patrols");
    EXPECT_TRUE(tile.HaveTech->empty());

    EXPECT_EQ(tile.GetLocalProduce("Grain"), 0);
    // Set before producing, because the trade record files supply under the tile's block type.
    tile.BlockType = "Farm";
    TradeData grain;
    tile.AddLocalProduce("Grain", 5, &grain);
    tile.AddLocalProduce("Grain", 2, &grain);
    // Without a trade record only the tile's own total grows: it reaches 5 + 2 + 1 = 8, while the
    // record holds 5 + 2 = 7 for "Farm".
    tile.AddLocalProduce("Grain", 1, nullptr);
    EXPECT_EQ(tile.GetLocalProduce("Grain"), 8);
    EXPECT_EQ(grain.SupplyFrom->value_or("Farm", 0), 7);
    tile.AddLocalDemand("Water", 3);
    EXPECT_EQ(tile.GetLocalDemand("Water"), 3);
}

TEST(TileData, FlowRecordsComeInTheirFixedOrder) {
    TileData tile;
    // The result holds pointers to this tile's own members, so it must not be used after the tile
    // is gone. Positions carry meaning, which is why several are pinned to a particular member.
    auto records = tile.GetAllRecordList();
    EXPECT_EQ(records[0], &tile.OutForWorkRecord);
    EXPECT_EQ(records[3], &tile.OutForGoodsRecord);
    EXPECT_EQ(records[13], &tile.OutForHotelRecord);
    EXPECT_EQ(tile.GetAllRecordList(), records);

    (*tile.PopulationData)[5]->insert_or_assign(1.0f, 2.0f);
    (*tile.PopulationData)[5]->insert_or_assign(2.0f, 3.0f);
    (*tile.PopulationData)[9]->insert_or_assign(1.0f, 4.0f);
    // A null map inside the range must count as zero. Ages 5 to 7 then give 2 + 3 = 5, with age 9
    // left out, and 0 to 100 gives 5 + 4 = 9. Only the values are added, never the keys.
    tile.PopulationData->insert_or_assign(7, Map<float, float>::Null());
    EXPECT_EQ(tile.TotalAgePeople(5, 7), 5.0f);
    EXPECT_EQ(tile.TotalAgePeople(0, 100), 9.0f);
}

}  // namespace
}  // namespace veltrane::state
