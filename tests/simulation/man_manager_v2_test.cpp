/*
 * Checks how industry tiles grow, shed goods and deliver to the shops they reach. Most tests call
 * CalEnoughTiles alone, which moves goods against the city's unmet demand, while those that call
 * Update run the whole industry step with its flows and counts. Growth is held back by the unmet
 * demand, by what reachable shops still lack and by spare electricity and water, so a test leaves
 * all but the limit it examines wide open.
 */
#include "growth_fixture.h"
#include "simulation/man_manager_v2.h"
#include "simulation/power_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrane::simulation::testing {
namespace {

class Industry : public ::testing::Test {
protected:
    GrowthFixture g{{"ICCI"}};
    state::TileData& works = g.At(0, 0);
    state::TileData& shop = g.At(1, 0);
    state::TileData& shop2 = g.At(2, 0);
    state::TileData& works2 = g.At(3, 0);
    ManManager_V2 industry{g.world};

    void SetUp() override {
        for (state::TileData* tile : {&works, &works2}) {
            tile->WealthLevel = "Low";
            tile->BlockLimit = 500;
        }
        // Only the first works reaches the shops; the second reaches just itself and so has no
        // customer unless a test changes that.
        g.Reach(works, {works.ID, shop.ID, shop2.ID});
        g.Reach(works2, {works2.ID});
        // The shop wants more than the city's unmet 100, so that total is what stops growth by
        // default.
        shop.LocalGoodDemand = 200;
        g.City().TotalGoodsDemandUnMet = 100;
        g.Spare(1000, 1000);
    }
};

// Water of 3 carries 30 goods, which is 0.1 for each. With a trade center the city needs no spare
// supply of its own, so the full 100 are made even at 0 and 0.
TEST_F(Industry, GrowthDeliversToReachableShopsWithinTheSpareSupply) {
    struct Case {
        float power, water;
        bool tradeCenter;
        float goods;
    };
    // 15 of spare electricity carries 15 / 0.3 goods at most (49 in float arithmetic).
    for (const Case& c : {Case{1000, 1000, false, 100}, Case{15, 1000, false, std::floor(15 / PowerManager::PowerConsumeByOneOffice)}, Case{1000, 3, false, 30}, Case{0, 0, false, 0},
                          Case{0, 0, true, 100}}) {
        // One pass leaves goods, deliveries and flows behind, so all of them are cleared before
        // the next case; otherwise the shop would count as partly served.
        works.LocalGood = works.OutputGoods = 0;
        shop.GoodDemand_MeetByLocal = 0;
        shop.OutForGoodsRecord->clear();
        g.City().TotalGoodsDemandUnMet = 100;
        g.City().BlockTypeRecordDict->clear();
        if (c.tradeCenter) g.City().ChangeBlockTypeRecordDict("TradeCenter", shop2.ID, true);
        g.Spare(c.power, c.water);
        industry.CalEnoughTiles();
        EXPECT_EQ(works.LocalGood, c.goods) << c.power << " " << c.water;
        EXPECT_EQ(shop.GoodDemand_MeetByLocal, c.goods);
        EXPECT_EQ(g.City().TotalGoodsDemandUnMet, 100 - c.goods);
    }
}

TEST_F(Industry, UnsoldGoodsAreShedFirstAndBuildingTilesWait) {
    struct Case {
        float goods, output;
        bool building;
        float after;
    };
    // Goods above the output are unsold: 40 made and 25 sold sheds 15, which raises the unmet
    // demand from 100 to 115. Construction does not stop the shedding, only the growth. A tile
    // that has shed does not grow again in the same pass, although demand is open.
    for (const Case& c : {Case{40, 25, false, 25}, Case{40, 25, true, 25}, Case{40, 40, true, 40}, Case{0, 0, true, 0}}) {
        works.LocalGood = c.goods;
        works.OutputGoods = c.output;
        works.IsBuilding = c.building;
        g.City().TotalGoodsDemandUnMet = 100;
        shop.GoodDemand_MeetByLocal = 0;
        industry.CalEnoughTiles();
        EXPECT_EQ(works.LocalGood, c.after) << c.goods << " " << c.output << " " << c.building;
        EXPECT_EQ(g.City().TotalGoodsDemandUnMet, 100 + (c.goods - c.after));
    }
    // With no spare supply nothing grows, but unsold goods still go.
    g.Spare(0, 0);
    works.IsBuilding = false;
    works.LocalGood = 40;
    works.OutputGoods = 10;
    industry.CalEnoughTiles();
    EXPECT_EQ(works.LocalGood, 10);
}

// Output equals goods on both tiles, so nothing is unsold and only the negative demand acts. The
// first works gives up its 60, the second the remaining 40, and the demand ends at exactly 0.
TEST_F(Industry, NegativeDemandShrinksTilesInListOrder) {
    for (state::TileData* tile : {&works, &works2}) tile->LocalGood = tile->OutputGoods = 60;
    g.City().TotalGoodsDemandUnMet = -100;
    industry.CalEnoughTiles();
    EXPECT_EQ(works.LocalGood, 0);
    EXPECT_EQ(works2.LocalGood, 20);
    EXPECT_EQ(g.City().TotalGoodsDemandUnMet, 0);
}

// A shop with 200 of 200 met has no room left, so nothing is made and the city's unmet 100 stays
// as it was.
TEST_F(Industry, MetShopsTakeNothingMoreAndTheTargetIsNotCarriedOver) {
    shop.GoodDemand_MeetByLocal = 200;
    industry.CalEnoughTiles();
    EXPECT_EQ(works.LocalGood, 0);
    EXPECT_EQ(g.City().TotalGoodsDemandUnMet, 100);
    // The next day the second works serves the shop first; the first finds nothing left.
    shop.GoodDemand_MeetByLocal = 0;
    shop.LocalGoodDemand = 100;
    g.Reach(works, {works.ID});
    g.Reach(works2, {works2.ID, shop.ID});
    industry.CalEnoughTiles();
    EXPECT_EQ(works.LocalGood, 0);
    EXPECT_EQ(works2.LocalGood, 100);
}

// The pass that brings the first goods also turns the permission to build into construction, and
// the 100 goods are still delivered in that pass.
TEST_F(Industry, TheFirstDeliveryStartsTheBuilding) {
    works.AllowBuild = true;
    industry.CalEnoughTiles();
    EXPECT_TRUE(works.IsBuilding);
    EXPECT_FALSE(works.AllowBuild);
    EXPECT_EQ(works.LocalGood, 100);
}

// The reachable shops want 30 + 50 = 80, less than the unmet 100, so their demand sets the result.
TEST_F(Industry, EachWorksEndsTheDayMakingWhatItsCustomersTake) {
    works.WealthLevel = "Mid";
    works2.IsBlueprint = true;
    shop.LocalGoodDemand = 30;
    shop2.LocalGoodDemand = 50;
    industry.Update();
    EXPECT_EQ(works.LocalGood, 80);
    EXPECT_EQ(works.OutputGoods, 80);
    EXPECT_EQ(works.GoodsRest, 0);
    EXPECT_EQ(EntriesOf(works.ComeForGoodsRecord), (Entries{{shop.ID, 30}, {shop2.ID, 50}}));
    EXPECT_EQ(shop.GoodDemand_MeetByLocal, 30);
    EXPECT_EQ(shop.GoodsGap, 0);
    // The plan neither grows nor counts; the count and output are taken before the trim.
    EXPECT_EQ(works2.LocalGood, 0);
    EXPECT_EQ(g.City().MidTechIndustryCount, 1);
    EXPECT_EQ(g.City().LowTechIndustryCount, 0);
    EXPECT_EQ(g.City().MidTechIndustryGoodsProduce, 80);
    EXPECT_TRUE(Paired(*g.f.grid));

    // Its only customers gone, the works ends the next day with nothing.
    shop.BlockType = shop2.BlockType = "none";
    // Setting the type to "none" leaves the flows in place, so they are removed separately. Update
    // then has to bring the works down from 80 by itself.
    g.f.records->ClearAllIDLink(shop);
    g.f.records->ClearAllIDLink(shop2);
    industry.Update();
    EXPECT_EQ(works.LocalGood, 0);
    EXPECT_EQ(works.OutputGoods, 0);
    EXPECT_TRUE(works.ComeForGoodsRecord->empty());
    EXPECT_TRUE(Paired(*g.f.grid));
}

// After the update the first works supplies the shop, and a second flow of 5 is added by hand.
// Only the first works then loses its reach, so its flow must go and the other must stay.
TEST_F(Industry, AMovedShopLosesTheSuppliersThatNoLongerReachIt) {
    shop.LocalGoodDemand = 30;
    shop2.LocalGoodDemand = 0;
    g.Reach(works2, {works2.ID, shop.ID});
    g.City().TotalGoodsDemandUnMet = 200;
    works2.LocalGood = works2.OutputGoods = 0;
    industry.Update();
    g.f.records->ChangeFlow(map::FlowKind::Goods, shop, works2, 5);
    g.Reach(works, {works.ID});
    // The call changes the flow records: it drops the out-of-range supplier on the shop's side and
    // on the works' side.
    industry.IsComInSupplyRange(shop);
    EXPECT_EQ(EntriesOf(shop.OutForGoodsRecord), (Entries{{works2.ID, 5}}));
    EXPECT_TRUE(works.ComeForGoodsRecord->empty());
    EXPECT_EQ(shop.GoodDemand_MeetByLocal, 30);  // amounts wait for the next industry step
    EXPECT_TRUE(Paired(*g.f.grid));
}

}  // namespace
}  // namespace veltrane::simulation::testing
