/*
 * Checks what swapping two tiles costs, moves and refuses, and what a demolition leaves behind.
 * Commands go through the fixture's RefusalOf, which answers with an alert key, or with an empty
 * string when the command went through; the tests then read the city and the charges and calls the
 * fake recorded. Two tests call TileExchange::ExchangeTiles directly, so that neither a price nor
 * a refusal comes between the setup and the swap. Setup commands can be charged as well, so the
 * charges are cleared wherever the expected list must hold the move's own charge alone.
 */
#include "construction/task_manager.h"
#include "construction/tile_commands.h"
#include "construction/tile_exchange.h"
#include "construction_fixture.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

using testing::ConstructionFixture;
using testing::FlowPairFaults;
using testing::RegistryFaults;

std::vector<std::string> Picture() {
    return {
        "..........",
        "..........",
        "..........",
        "..........",
    };
}

// Gives each test a plain 10 by 4 map with a city hall in the corner, the exchange research
// finished and ample money, so that a refusal comes from what the test itself arranges.
class Exchange : public ::testing::Test {
protected:
    Exchange() : f(Picture()) {
        f.fake.finishedResearch.insert("ExChange");
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 0))), "");
        f.City().NowCityLevel = 6;
        f.City().Money = 1e9f;
        // Drops whatever placing the city hall charged, so a test starts from an empty list.
        f.fake.charges.clear();
    }
    ConstructionFixture f;
};

// The origin is zoned in all cases, so originPrice counts throughout, while targetPrice counts
// only with targetBuilt set. For 120 and 300 the move costs 10 * 120 = 1200 onto an empty target
// and 10 * (120 + 300) = 4200 onto a built one.
struct PriceCase {
    const char* name;
    float originPrice;
    bool targetBuilt;
    float targetPrice;
    float expected;
};

class ExchangePrices : public Exchange, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ExchangePrices, TenTimesTheLandPriceOfEachSideThatCounts) {
    const PriceCase& c = GetParam();
    state::TileData& a = f.At(2, 2);
    state::TileData& b = f.At(6, 2);
    ASSERT_EQ(f.RefusalOf(ZoneCommand(a.ID, "LowCom")), "");
    if (c.targetBuilt) {
        ASSERT_EQ(f.RefusalOf(ZoneCommand(b.ID, "LowRes")), "");
    }
    a.LandPrice = c.originPrice;
    b.LandPrice = c.targetPrice;
    EXPECT_EQ(TileExchange::ExchangePrice(a, b), c.expected);
    // Zoning the tiles went through the same charge list; without this the comparison below would
    // also see those entries.
    f.fake.charges.clear();
    // Exactly the price must be enough: the move is accepted and leaves the city with 0.
    f.City().Money = c.expected;
    EXPECT_EQ(f.RefusalOf(MoveCommand(a.ID, b.ID)), "");
    // The list must hold a single entry, even for free_land, where the move is still charged once
    // with an amount of zero.
    EXPECT_EQ(f.fake.charges, std::vector<float>{-c.expected});
    EXPECT_EQ(f.City().Money, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangePrices,
                         ::testing::Values(PriceCase{"empty_target", 120, false, 300, 1200},
                                           PriceCase{"built_target", 120, true, 300, 4200},
                                           PriceCase{"free_land", 0, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exchange, OneUnitShortChangesNothing) {
    state::TileData& a = f.At(2, 2);
    ASSERT_EQ(f.RefusalOf(ZoneCommand(a.ID, "LowCom")), "");
    a.LandPrice = 50;
    // The price is 10 * 50 = 500, so 499 is the highest whole amount that must still be refused.
    f.City().Money = 499;
    // Comparing the encoded city covers all the encoded state at once, so a half-done swap or a
    // partial charge would show up as a difference.
    const std::vector<uint8_t> before = testing::Encoded(f.City());
    EXPECT_EQ(f.RefusalOf(MoveCommand(a.ID, f.Id(6, 2))), "资金不足");
    EXPECT_EQ(testing::Encoded(f.City()), before);
}

TEST_F(Exchange, TheEmptyOriginIsChargedToo) {
    // Here the origin is the empty side and the built tile is the target. The expected 300 is ten
    // times the origin's 30, so an empty origin is not let off as an empty target is.
    f.At(2, 2).LandPrice = 30;
    ASSERT_EQ(f.RefusalOf(ZoneCommand(f.Id(6, 2), "LowCom")), "");
    f.fake.charges.clear();
    EXPECT_EQ(f.RefusalOf(MoveCommand(f.Id(2, 2), f.Id(6, 2))), "");
    EXPECT_EQ(f.fake.charges, std::vector<float>{-300});
}

TEST_F(Exchange, TheLocationStaysAndTheContentMoves) {
    state::TileData& a = f.At(2, 2);
    state::TileData& b = f.At(6, 2);
    ASSERT_EQ(f.RefusalOf(ZoneCommand(a.ID, "LowCom")), "");
    a.LandPrice = 11;
    b.LandPrice = 22;
    // The two tiles get different values on purpose: land price, resource and planning effects
    // belong to the place and must stay, while the zone, its local count, facilities and techs
    // must cross over.
    a.ResourceType = "Iron";
    a.PopulationStatic = 0;
    a.LocalCom = 77;
    a.HaveFacilities->emplace_back("BusStation");
    a.HaveTech->emplace_back("Patrols");
    a.AddEffectList("Safe", 2);
    b.AddEffectList("Park", 1);
    // These are taken before the swap, because afterwards the tiles themselves can no longer show
    // what they held.
    const auto aEffects = a.GuihuaSpecialEffectList;
    const auto aDistinct = a.GuihuaSpecialEffectList_NoRepeat;
    const auto bDistinct = b.GuihuaSpecialEffectList_NoRepeat;
    const auto aRing = a.Range2TilesRecord_ContainSelf;
    Worksite site = f.Site();
    // Calling the exchange directly skips the command's price and its checks, leaving just the
    // effect of the swap.
    TileExchange::ExchangeTiles(site, a, b, false);
    EXPECT_EQ(a.LandPrice, 11.0f);
    EXPECT_EQ(b.LandPrice, 22.0f);
    EXPECT_EQ(a.ResourceType, "Iron");
    EXPECT_EQ(b.ResourceType, "None");
    EXPECT_EQ(a.GuihuaSpecialEffectList, aEffects);
    EXPECT_EQ(a.GuihuaSpecialEffectList_NoRepeat, aDistinct);
    EXPECT_EQ(b.GuihuaSpecialEffectList_NoRepeat, bDistinct);
    EXPECT_EQ(a.Range2TilesRecord_ContainSelf, aRing);
    EXPECT_EQ(a.BlockType, "none");
    EXPECT_EQ(b.BlockType, "Com");
    EXPECT_EQ(b.LocalCom, 77.0f);
    EXPECT_EQ(b.HaveFacilities->size(), 1u);
    EXPECT_EQ(b.HaveTech->size(), 1u);
    EXPECT_TRUE(a.HaveFacilities->empty());
    EXPECT_TRUE(f.City().HaveExchangeTile);
    // The swap changes which tile a block type stands on, so the city's registries have to follow;
    // an empty string means they agree with the tiles.
    EXPECT_EQ(RegistryFaults(f.City()), "");
}

TEST_F(Exchange, EveryFlowPairFollowsTheContentOnBothSides) {
    // Two offices and two commercial zones with work and shopping flows between them and
    // towards a third tile; flows that named A or B name the other tile afterwards.
    state::TileData& a = f.At(2, 2);
    state::TileData& b = f.At(6, 2);
    state::TileData& c = f.At(4, 1);
    for (state::TileData* tile : {&a, &b, &c}) ASSERT_EQ(f.RefusalOf(ZoneCommand(tile->ID, "LowCom")), "");
    map::TileRecordTool& records = *f.world.records;
    // A flow is kept twice, in the first tile's OutForGoodsRecord under the second tile's ID and
    // in the second tile's ComeForGoodsRecord under the first one's. The four flows cover both
    // directions to the outside tile and both directions between the swapped pair.
    records.ChangeFlow(map::FlowKind::Goods, a, c, 5);
    records.ChangeFlow(map::FlowKind::Goods, c, b, 7);
    records.ChangeFlow(map::FlowKind::Goods, a, b, 3);
    records.ChangeFlow(map::FlowKind::Goods, b, a, 2);
    // Checked before the swap too, so that a fault found afterwards must come from the exchange.
    ASSERT_EQ(FlowPairFaults(*f.world.grid), "");
    Worksite site = f.Site();
    TileExchange::ExchangeTiles(site, a, b, false);
    EXPECT_EQ(FlowPairFaults(*f.world.grid), "");
    // What stood on A (consumer of C's goods) stands on B now, and C's record names B.
    EXPECT_EQ(b.OutForGoodsRecord->value_or(c.ID, -1), 5.0f);
    // The fallback of -1 tells a missing record from a stored amount.
    EXPECT_EQ(c.ComeForGoodsRecord->value_or(b.ID, -1), 5.0f);
    EXPECT_FALSE(c.ComeForGoodsRecord->contains(a.ID));
    EXPECT_EQ(c.OutForGoodsRecord->value_or(a.ID, -1), 7.0f);
    // For a flow between the swapped tiles both ends change: the 3 from A to B becomes 3 from B to
    // A, and the 2 the other way becomes 2 from A to B.
    EXPECT_EQ(b.OutForGoodsRecord->value_or(a.ID, -1), 3.0f);
    EXPECT_EQ(a.OutForGoodsRecord->value_or(b.ID, -1), 2.0f);
}

TEST_F(Exchange, DemolishingAPierQueuesEveryReachTile) {
    // This test needs water and a pier, so it builds its own map. Rows are written from the top
    // down while y counts from the bottom, which puts P at (5, 1) and the two R tiles at (0, 1)
    // and (1, 1).
    ConstructionFixture p({"RR.~~P~~", "...~~~~~"});
    ASSERT_EQ(p.RefusalOf(CityHallCommand(p.Id(2, 0))), "");
    const int32_t pier = p.Id(5, 1);
    ASSERT_EQ(p.RefusalOf(DemolishCommand(pier)), "");
    const auto& queued = p.City().WaitForCheckCanReachTileID.Get();
    // Both R tiles must be queued for a new reach check, since what they could reach may have
    // depended on the pier.
    for (const int32_t home : {p.Id(0, 1), p.Id(1, 1)}) {
        EXPECT_NE(std::find(queued.begin(), queued.end(), home), queued.end()) << home;
    }
    EXPECT_EQ(p.ById(pier).BlockType, "none");
}

TEST_F(Exchange, ADemolitionClearsTheTasksOfThatTileOnly) {
    state::TileData& a = f.At(2, 2);
    state::TileData& b = f.At(6, 2);
    for (state::TileData* tile : {&a, &b}) ASSERT_EQ(f.RefusalOf(ZoneCommand(tile->ID, "LowRes")), "");
    Worksite site = f.Site();
    for (state::TileData* tile : {&a, &b}) {
        tile->NowLevel = 2;
        TaskManager::AddLackOfLandPriceAlert(site, *tile);
    }
    ASSERT_EQ(f.City().TaskDataList->size(), 2u);
    // Forgets the calls made during setup, so the "windows closed" found below comes from the
    // demolition.
    f.fake.calls.clear();
    ASSERT_EQ(f.RefusalOf(DemolishCommand(a.ID)), "");
    ASSERT_EQ(f.City().TaskDataList->size(), 1u);
    EXPECT_EQ(f.City().TaskDataList->front()->TileID, b.ID);
    EXPECT_NE(std::find(f.fake.calls.begin(), f.fake.calls.end(), "windows closed"), f.fake.calls.end());
}

// prepare writes the tile's state directly, which reaches states such as a building in progress
// without running a construction; key is the alert expected for it.
struct DemolishCase {
    const char* name;
    void (*prepare)(state::TileData&);
    const char* key;
};

class DemolishRefusals : public Exchange, public ::testing::WithParamInterface<DemolishCase> {};

TEST_P(DemolishRefusals, TheDemolishPageRefuses) {
    state::TileData& tile = f.At(4, 2);
    GetParam().prepare(tile);
    EXPECT_EQ(f.RefusalOf(DemolishCommand(tile.ID)), GetParam().key);
    // Building over an occupied tile has to remove what stands there, so it meets the same refusal
    // as a plain demolition.
    EXPECT_EQ(f.RefusalOf(BuildCommand(tile.ID, "WaterTower")), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Cases, DemolishRefusals,
                         ::testing::Values(DemolishCase{"under_construction",
                                                        [](state::TileData& t) {
                                                            t.BlockType = "SmallBank";
                                                            t.IsBuilding = true;
                                                        },
                                                        "该建筑正在建造中，不能拆除或改建"},
                                           DemolishCase{"research_lab", [](state::TileData& t) { t.BlockType = "ResearchLab"; },
                                                        "该建筑不能拆除或改建"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exchange, MovesNeedTheResearchAndTheSameTerrainAndRespectBothWays) {
    ConstructionFixture m({"........", ",,,,,,,,", "~~~~~~~~"});
    m.City().NowCityLevel = 6;
    m.City().Money = 1e9f;
    ASSERT_EQ(m.RefusalOf(CityHallCommand(m.Id(0, 2))), "");
    m.ById(m.Id(4, 2)).ResourceType = "Iron";
    const int32_t mine = m.Id(4, 2);
    const int32_t plain = m.Id(6, 2);
    ASSERT_EQ(m.RefusalOf(BuildCommand(mine, "IronMine")), "");
    // The same move is tried again below with the research done and then fails on the iron rule,
    // so the research is tested before the resource.
    EXPECT_EQ(m.RefusalOf(MoveCommand(mine, plain)), "您还没有完成交换地块研究");
    m.fake.finishedResearch.insert("ExChange");
    EXPECT_EQ(m.RefusalOf(MoveCommand(mine, mine)), "这是当前地块");
    // The target differs in terrain and was given no iron either; the terrain alert wins, so that
    // rule is tested first.
    EXPECT_EQ(m.RefusalOf(MoveCommand(mine, m.Id(4, 1))), "不能移动到不同地形的地块");
    // The alert key is compared with its placeholders unfilled, as RefusalOf returns the key and
    // not the finished text.
    EXPECT_EQ(m.RefusalOf(MoveCommand(mine, plain)), "{BuildingName}只能建造在拥有{ResourceName}资源的地块");
    // The batch exchange tests the rule both ways too: the mine may not leave its iron.
    EXPECT_EQ(m.RefusalOf(ExchangeCommand({plain}, {mine})), "{BuildingName}只能建造在拥有{ResourceName}资源的地块");
    // The building in progress is written straight into the tile; the origin is the empty plain
    // tile, so no resource rule can refuse first.
    m.ById(m.Id(2, 2)).BlockType = "Police";
    m.ById(m.Id(2, 2)).IsBuilding = true;
    EXPECT_EQ(m.RefusalOf(MoveCommand(plain, m.Id(2, 2))), "不能移动到正在建造中的地块");
    // The targets differ and only the origin is repeated, so a duplicate within one of the two
    // lists is enough for a refusal.
    EXPECT_EQ(m.RefusalOf(ExchangeCommand({plain, plain}, {m.Id(5, 2), m.Id(7, 2)})), "同一地块只能选择一次");
}

}  // namespace
}  // namespace veltrane::construction
