/*
 * Checks how shops gain and lose commerce, driving ComManager_V2 over small maps that
 * GrowthFixture builds from rows of letters. A test sets demand, links and limits on the tiles,
 * runs CalEnoughTiles to see commerce grow or shed, or Update where trips and land prices matter
 * too, and reads the results from the same tiles and the city's demand counters. What one call
 * leaves on the tiles is where the next one starts, so consecutive calls stand for consecutive
 * days.
 */
#include "growth_fixture.h"
#include "game/trace.h"
#include "simulation/com_manager_v2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

// Two Low homes and two Low shops in a row: each home asks for 30 and reaches both shops, so a
// shop that serves both homes ends at 60. The limits of 500, the city demand of 100 and the spare
// supply of 1000 lie above that, so none of them caps the 60 unless a test changes it.
class Commerce : public ::testing::Test {
protected:
    // Declared first because the tile references and the manager below are initialised from it,
    // and members are built in declaration order.
    GrowthFixture g{{"RRCC"}};
    state::TileData& home = g.At(0, 0);
    state::TileData& home2 = g.At(1, 0);
    state::TileData& shop = g.At(2, 0);
    state::TileData& shop2 = g.At(3, 0);
    ComManager_V2 commerce{g.world};

    void SetUp() override {
        for (state::TileData* tile : {&home, &home2, &shop, &shop2}) tile->WealthLevel = "Low";
        for (state::TileData* tile : {&home, &home2}) {
            tile->LocalComDemand = 30;
            g.Reach(*tile, {tile->ID, shop.ID, shop2.ID});
        }
        shop.BlockLimit = shop2.BlockLimit = 500;
        g.RegisterBlockTypes();
        g.City().LowComDemand = 100;
        g.Spare(1000, 1000);
        g.SortByLandPrice();
        // Copies each line into a string, as a string_view does not own its characters.
        g.context.Get<game::TraceSink>().SetWriter([this](std::string_view line) { traced.emplace_back(line); });
    }

    std::vector<std::string> traced;
};

TEST_F(Commerce, AShopTakesCustomersAmongTheHomesOfItsWealthThatReachIt) {
    struct Case {
        const char* shopWealth;
        bool homeBuilding;
        bool reaches;
        float commerce;
    };
    // Against the base case of 30 + 30 = 60, a Mid shop finds no customers among Low homes, and a
    // home2 that is still building or has no link to the shop leaves just home's 30.
    for (const Case& c : {Case{"Low", false, true, 60}, Case{"Mid", false, true, 0}, Case{"Low", true, true, 30},
                          Case{"Low", false, false, 30}}) {
        // Restores wealth, demand and links for each case. SetUp assigns no commerce totals, so
        // those are zeroed below, or one case's customers would carry into the next.
        SetUp();
        for (state::TileData* tile : {&home, &home2, &shop, &shop2}) {
            for (state::FlowRecord* record : tile->GetAllRecordList()) record->Ensure().clear();
        }
        home.OutForCom = home2.OutForCom = 0;
        shop.LocalCom = shop.ComeForCom = 0;
        shop.WealthLevel = c.shopWealth;
        g.City().MidComDemand = 100;
        home2.IsBuilding = c.homeBuilding;
        if (!c.reaches) g.Reach(home2, {home2.ID});
        commerce.CalEnoughTiles();
        EXPECT_EQ(shop.LocalCom, c.commerce) << c.shopWealth << c.homeBuilding << c.reaches;
        home2.IsBuilding = false;
    }
}

TEST_F(Commerce, GrowthNeedsSpareSupplyWithoutATradeCentre) {
    g.Spare(0, 0);
    commerce.CalEnoughTiles();
    EXPECT_EQ(shop.LocalCom, 0);
    g.City().ChangeBlockTypeRecordDict("TradeCenter", shop2.ID, true);
    commerce.CalEnoughTiles();
    EXPECT_EQ(shop.LocalCom, 60);
}

TEST_F(Commerce, AShopAboveItsLimitShedsTheExcessAndSaysSo) {
    home.LocalComDemand = home2.LocalComDemand = 0;
    // 520 against a limit of 500 sheds 20, which goes back to the city's demand: 100 + 20 = 120.
    shop.LocalCom = shop.ComeForCom = 520;
    commerce.CalEnoughTiles();
    EXPECT_EQ(shop.LocalCom, 500);
    EXPECT_EQ(g.City().LowComDemand, 120);
    // At its limit the next day it neither sheds nor says anything.
    shop.ComeForCom = shop.LocalCom;
    commerce.CalEnoughTiles();
    EXPECT_EQ(shop.LocalCom, 500);
    EXPECT_EQ(traced, (std::vector<std::string>{"0 " + std::to_string(shop.ID) + " 商业减少值不能超过当前拥有值的绝对值 -20"}));
}

TEST_F(Commerce, NegativeDemandShrinksShopsInListOrder) {
    for (state::TileData* tile : {&shop, &shop2}) {
        tile->WealthLevel = "Mid";
        tile->LocalCom = tile->ComeForCom = 10;
    }
    g.City().MidComDemand = -30;
    commerce.CalEnoughTiles();
    EXPECT_EQ(shop.LocalCom, 0);
    EXPECT_EQ(shop2.LocalCom, 0);
    // Each shop gives up its 10, so -30 + 10 + 10 leaves -10: commerce stops at 0 and the rest of
    // the negative demand stays with the city.
    EXPECT_EQ(g.City().MidComDemand, -10);
}

TEST_F(Commerce, AShopWithoutCustomersKeepsItsCommerceForOneDay) {
    commerce.Update();
    ASSERT_EQ(shop.LocalCom, 60);
    EXPECT_EQ(shop.ComeForCom, 60);
    EXPECT_EQ(shop.ComServiceRest, 0);
    EXPECT_EQ(home.OutForCom, 30);
    EXPECT_EQ(home.ComServiceGap, 0);
    EXPECT_TRUE(Paired(*g.f.grid));

    // Its customers gone, the shop stays a shop for the trips for a day, and a home that lost its
    // links finds it there; the next day the shop sheds all the same.
    g.f.records->ClearAllIDLink(home);
    g.f.records->ClearAllIDLink(home2);
    home2.BlockType = "none";
    g.City().LowComDemand = 0;
    commerce.Update();
    EXPECT_EQ(shop.LocalCom, 60);
    EXPECT_EQ(shop.ComeForCom, 0);
    // Home still takes 20 of the shop's 60, so 40 is left over.
    EXPECT_EQ(shop.ComServiceRest, 40);
    EXPECT_EQ(EntriesOf(home.OutForComRecord), (Entries{{shop.ID, 20}}));
    commerce.Update();
    EXPECT_EQ(shop.LocalCom, 0);
    EXPECT_TRUE(Paired(*g.f.grid));
}

TEST_F(Commerce, TheFirstCustomerStartsTheShopsBuilding) {
    shop.AllowBuild = true;
    commerce.CalEnoughTiles();
    EXPECT_TRUE(shop.IsBuilding);
    EXPECT_FALSE(shop.AllowBuild);
    EXPECT_EQ(shop.LocalCom, 60);
    // The first shop took both homes' demand, so nothing was left for the second.
    EXPECT_EQ(shop2.LocalCom, 0);
}

TEST(CommercePrice, ShopsRaiseTheLandPriceAroundThemAndTheRaisesAdd) {
    GrowthFixture g{{"........", "..C.C...", "........"}};
    // A shop of 120 raises the price by floor(120 / 60) = 2 and one of 180 by 3, so a tile in both
    // ranges gets 5.
    g.hooks.ReturnLandPriceRaid = [](const state::TileData& tile) { return std::floor(tile.LocalCom / 60); };
    g.hooks.ReturnLandPriceRaidRange = [](const state::TileData&) { return 1; };
    state::TileData& shop = g.At(2, 1);
    state::TileData& shop2 = g.At(4, 1);
    for (state::TileData* tile : {&shop, &shop2}) {
        tile->WealthLevel = "Low";
        tile->BlockLimit = 500;
    }
    shop.LocalCom = shop.ComeForCom = 120;
    shop2.LocalCom = shop2.ComeForCom = 180;
    // Starts true on the whole map, so the check below also proves that Update clears the flag
    // where no shop reaches.
    for (size_t i = 0; i < g.f.grid->TileCount(); ++i) g.f.grid->Tile(i).GetComLandPrice = true;
    ComManager_V2(g.world).Update();
    const auto ring = [&](const state::TileData& tile) {
        const auto ids = g.f.ranges.ReturnGivenIDRangeID(tile.ID, 1);
        return std::vector<int32_t>(ids.begin(), ids.end());
    };
    const std::vector<int32_t> first = ring(shop);
    const std::vector<int32_t> second = ring(shop2);
    int both = 0;
    int neither = 0;
    for (size_t i = 0; i < g.f.grid->TileCount(); ++i) {
        const state::TileData& tile = g.f.grid->Tile(i);
        const bool inFirst = std::ranges::find(first, tile.ID) != first.end();
        const bool inSecond = std::ranges::find(second, tile.ID) != second.end();
        EXPECT_EQ(tile.GetComLandPrice, inFirst || inSecond) << tile.ID;
        if (inFirst || inSecond) {
            EXPECT_EQ(tile.ComLandPrice_Temp, (inFirst ? 2.0f : 0.0f) + (inSecond ? 3.0f : 0.0f)) << tile.ID;
        }
        both += inFirst && inSecond;
        neither += !inFirst && !inSecond;
    }
    // Guards the layout: without a tile in both ranges the adding would go untested, and without
    // one in neither, the clearing.
    EXPECT_GT(both, 0);
    EXPECT_GT(neither, 0);
}

}  // namespace
}  // namespace veltrane::simulation::testing
