/*
 * Checks how office tiles follow the city's unmet demand for high offices. The tests set that
 * demand and the spare supply, run either CalEnoughTiles or the full Update, and then read the
 * office space and the demand that remains. The last test needs Update, because it looks at the
 * land-price raise an office gives to tiles around it.
 */
#include "growth_fixture.h"
#include "simulation/office_manager.h"
#include "simulation/power_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace veltrane::simulation::testing {
namespace {

class Offices : public ::testing::Test {
protected:
    // The offices are in the upper row, which is y = 1.
    GrowthFixture g{{"OO.", "..."}};
    state::TileData& office = g.At(0, 1);
    state::TileData& office2 = g.At(1, 1);
    OfficeManager offices{g.world};

    void SetUp() override {
        for (state::TileData* tile : {&office, &office2}) {
            tile->WealthLevel = "High";
            tile->BlockLimit = 30000;
        }
        g.Spare(0, 0);
    }
};

// Up to a demand of 9999 the whole amount is built even with no supply. Above it, the supply
// counts: 20000 with nothing spare builds 0, and with plenty it builds 9999, leaving 10001 unmet.
TEST_F(Offices, GrowthUpToTheCeilingIgnoresTheSupplyAndAboveItIsCapped) {
    struct Case {
        float unmet, power, water, grown;
    };
    const auto capped = [](float power, float water) {
        return std::floor(std::min({9999.0f, power / PowerManager::PowerConsumeByOneOffice, water / PowerManager::WaterConsumeByOneOffice}));
    };
    for (const Case& c : {Case{5000, 0, 0, 5000}, Case{9999, 0, 0, 9999}, Case{20000, 0, 0, 0}, Case{20000, 300, 5000, capped(300, 5000)},
                          Case{20000, 30000, 30000, 9999}}) {
        office.LocalOffice = 0;
        office2.BlockType = "none";
        g.City().TotalHighOfficeDemandUnmet = c.unmet;
        g.Spare(c.power, c.water);
        offices.Update();
        EXPECT_EQ(office.LocalOffice, c.grown) << c.unmet << " " << c.power << " " << c.water;
        EXPECT_EQ(g.City().TotalHighOfficeDemandUnmet, c.unmet - c.grown);
    }
}

// Both offices give up their 20, so -50 rises to -10 and the rest stays open. In the second part,
// 500 above the limit of 30000 are shed and returned to the demand, 100 + 500 = 600, with no
// growth in that pass.
TEST_F(Offices, NegativeDemandAndTheLimitShrinkOffices) {
    office.LocalOffice = 20;
    office2.LocalOffice = 20;
    g.City().TotalHighOfficeDemandUnmet = -50;
    offices.CalEnoughTiles();
    EXPECT_EQ(office.LocalOffice, 0);
    EXPECT_EQ(office2.LocalOffice, 0);
    EXPECT_EQ(g.City().TotalHighOfficeDemandUnmet, -10);

    office.LocalOffice = 30500;
    office2.BlockType = "none";
    g.City().TotalHighOfficeDemandUnmet = 100;
    offices.CalEnoughTiles();
    EXPECT_EQ(office.LocalOffice, 30000);
    EXPECT_EQ(g.City().TotalHighOfficeDemandUnmet, 600);
}

TEST_F(Offices, AnOfficeUnderConstructionKeepsItsSpaceAndTheFirstGrowthStartsIt) {
    office2.BlockType = "none";
    office.LocalOffice = 0;
    office.AllowBuild = true;
    g.City().TotalHighOfficeDemandUnmet = 100;
    offices.CalEnoughTiles();
    EXPECT_EQ(office.LocalOffice, 100);
    EXPECT_TRUE(office.IsBuilding);
    EXPECT_FALSE(office.AllowBuild);
    // Even a demand of -1000 takes nothing from the office while it is being built.
    g.City().TotalHighOfficeDemandUnmet = -1000;
    offices.CalEnoughTiles();
    EXPECT_EQ(office.LocalOffice, 100);
    // A blueprint never grows.
    office.IsBuilding = false;
    office.IsBlueprint = true;
    g.City().TotalHighOfficeDemandUnmet = 100;
    offices.CalEnoughTiles();
    EXPECT_EQ(office.LocalOffice, 100);
}

// The raise is 100 / 10 = 10. After demolition the range hook returns 0 for the office, so the
// second update must clear the neighbour's raise without learning the old range from the hook.
TEST_F(Offices, ADemolishedOfficeTakesItsLandPriceRaiseAway) {
    g.hooks.ReturnLandPriceRaid = [](const state::TileData& tile) { return std::floor(tile.LocalOffice / 10); };
    g.hooks.ReturnLandPriceRaidRange = [](const state::TileData& tile) { return tile.BlockType == "Office" ? 1 : 0; };
    office.LocalOffice = 100;
    office2.BlockType = "none";
    offices.Update();
    state::TileData& beside = g.At(2, 1);
    EXPECT_TRUE(beside.GetOfficeLandPrice);
    EXPECT_EQ(beside.OfficeLandPrice_Temp, 10);
    office.BlockType = "none";
    offices.Update();
    EXPECT_FALSE(beside.GetOfficeLandPrice);
    EXPECT_FALSE(office.GetOfficeLandPrice);
}

}  // namespace
}  // namespace veltrane::simulation::testing
