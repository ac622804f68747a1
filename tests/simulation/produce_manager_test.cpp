/*
 * Checks the power and water use of single tiles, then the city-wide product sums that come out of
 * a production pass. The first test calls PowerManager on tiles of its own with no world behind
 * them. The others share a small grid, one trade record per product and a ProduceManager, whose
 * Update_Pre, Update on the valid tiles and Update_Finish must run in that order. Results are read
 * back from the city's totals and the trade records, while the amount a single building makes is
 * checked directly through CalProduceValue.
 */
#include "growth_fixture.h"
#include "simulation/power_manager.h"
#include "simulation/produce_manager.h"
#include "tables/demand_static_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

TEST(PowerAndWater, ATileUsesForItsBuildingResidentsAndZoneUnits) {
    struct Case {
        const char* type;
        float people, com, goods, office;
        bool closed;
        float power, water, buildingPower, buildingWater;
    };
    // The rows fix the use per unit: 1000 residents at 0.2 draw 200 of each, and 100 units of
    // commerce draw 25 power and 10 water. A closed University loses its own 150 and 200, yet its
    // 50 residents still draw 10 of each. For none and Gov the building fields are not written at
    // all, whereas NoSuchBuilding has them set to 0.
    for (const Case& c : {Case{"Res", 1000, 0, 0, 0, false, 200, 200, 0, 0}, Case{"Man", 0, 0, 25, 0, false, 10, 7, 0, 0},
                          Case{"Com", 0, 100, 0, 0, false, 25, 10, 0, 0}, Case{"Office", 0, 0, 0, 100, false, 30, 10, 0, 0},
                          Case{"ThermalPowSta", 0, 0, 0, 0, false, 0, 20, 0, 20}, Case{"University", 0, 0, 0, 0, false, 150, 200, 150, 200},
                          Case{"University", 50, 0, 0, 0, true, 10, 10, 0, 0}, Case{"NoSuchBuilding", 0, 0, 0, 0, false, 0, 0, 0, 0},
                          Case{"none", 500, 0, 0, 0, false, 0, 0, 7, 7}, Case{"Gov", 500, 0, 0, 0, false, 0, 0, 7, 7}}) {
        state::TileData tile;
        tile.BlockType = c.type;
        tile.PopulationStatic = c.people;
        tile.LocalCom = c.com;
        tile.LocalGood = c.goods;
        tile.LocalOffice = c.office;
        tile.IsClose = c.closed;
        // Starting from 7, which no row expects as a written figure, tells a field set to 0 from
        // one left alone.
        tile.BuildingPowerConsume = tile.BuildingWaterConsume = 7;
        EXPECT_EQ(PowerManager::CalPowerConsume(tile), c.power) << c.type;
        EXPECT_EQ(PowerManager::CalWaterConsume(tile), c.water) << c.type;
        EXPECT_EQ(tile.BuildingPowerConsume, c.buildingPower) << c.type;
        EXPECT_EQ(tile.BuildingWaterConsume, c.buildingWater) << c.type;
    }
}

class Production : public ::testing::Test {
protected:
    // The tile references and the manager are built from g, so g has to stay declared before them.
    GrowthFixture g{{"G.IR"}};
    state::TileData& hall = g.At(0, 0);
    state::TileData& plant = g.At(1, 0);
    ProduceManager produce{g.world};

    void SetUp() override {
        // Trade() dereferences what FindTradeData returns without a check, so each product needs
        // its record here before a test asks for it.
        for (const std::string_view product : tables::DemandStaticData::ProductID_To_Name) {
            auto trade = std::make_shared<state::TradeData>();
            trade->ProductName = product;
            g.City().TradeDataList->push_back(trade);
            g.City().AddString_To_DataDict(trade);
        }
    }
    // Tiles go in by grid index, and those failing IsValidTile contribute nothing.
    void Pass() {
        produce.Update_Pre();
        for (size_t i = 0; i < g.f.grid->TileCount(); ++i) {
            state::TileData& tile = g.f.grid->Tile(i);
            if (ProduceManager::IsValidTile(tile)) produce.Update(tile);
        }
        produce.Update_Finish();
    }
    state::TradeData& Trade(std::string_view product) { return *FindTradeData(g.City(), product); }
};

TEST_F(Production, TheCityHallSuppliesElectricityAndWaterAlone) {
    // Quality is the amount times this level, so 200 electricity gives the 600 expected below.
    // Closing the hall as well shows that its supply does not depend on being open.
    hall.LaborEduLevel = 3;
    hall.IsClose = true;
    // With both zone tiles gone nothing draws power, so PowerRest equals the full supply of 200.
    g.At(2, 0).BlockType = "none";
    g.At(3, 0).BlockType = "none";
    Pass();
    EXPECT_EQ(g.City().GetTotalProduce("Eletric"), 200);
    EXPECT_EQ(g.City().GetTotalProduce("Water"), 200);
    EXPECT_EQ(g.City().GetTotalQuality("Eletric"), 600);
    EXPECT_EQ(g.City().PowerRest(), 200);
    EXPECT_EQ(Trade("Eletric").SupplyFrom->value_or("Gov", 0), 200);
    EXPECT_EQ(g.City().GetTotalProduce("Iron"), 0);
    // The getter also answers 0 for a product without an entry, so absence has to be checked on
    // the dictionary itself.
    EXPECT_FALSE(g.City().TotalProduceDict->contains("Iron"));

    // A second pass without the hall shows that supplier entries are rebuilt each time: the 200
    // booked under Gov must not linger.
    hall.BlockType = "none";
    Pass();
    EXPECT_EQ(g.City().PowerRest(), 0);
    EXPECT_TRUE(Trade("Eletric").SupplyFrom->empty());
}

TEST_F(Production, AClosedBuildingMakesNothingButStillNeeds) {
    hall.BlockType = "none";
    plant.BlockType = "WaterPlant";
    plant.WorkRate = 1;
    plant.IsClose = true;
    g.hooks.GetMaintainCostByTile = [](const state::TileData& tile) { return tile.SkipCheck() ? 0.0f : 20000.0f; };
    state::TileData& home = g.At(3, 0);
    home.WealthLevel = "Low";
    home.PopulationStatic = 100;
    Pass();
    // The default of -1 separates an entry holding 0 from a missing one: the closed plant is still
    // entered, with nothing made and no upkeep.
    EXPECT_EQ(g.City().TotalProduceDict->value_or("Water", -1), 0);
    EXPECT_EQ(g.City().TotalMaintainCostDict->value_or("Water", -1), 0);
    // The 100 residents need 0.2 water and 0.1 grain each, booked under LowRes for a low-wealth
    // home.
    EXPECT_EQ(g.City().GetTotalDemand("Water"), 20);
    EXPECT_EQ(g.City().GetTotalDemand("Grain"), 10);
    EXPECT_EQ(Trade("Grain").DemandFrom->value_or("LowRes", 0), 10);
    plant.IsClose = false;
    Pass();
    EXPECT_EQ(g.City().GetTotalProduce("Water"), 10000);
    EXPECT_EQ(g.City().TotalMaintainCostDict->value_or("Water", -1), 20000);
}

TEST_F(Production, AProductsAmountFollowsStaffTerrainBonusesAndPollution) {
    struct Case {
        const char* type;
        const char* product;
        float base, workRate, pollution;
        const char* terrain;  // a terrain effect around the tile, with level 5
        float amount;
    };
    // Without staff a plant still makes 20 of 100. A level-5 terrain effect adds 50 percent for
    // Seaside on wind power and 30 for Mountain, but Mountain does nothing for a FishingPier.
    // Pollution of 20 takes 20 off a Farm's 100, and 150 stops at 0 instead of going negative.
    // Even 0.5 stops a WaterPlant entirely, and 12.9 is rounded down to 12.
    for (const Case& c : {Case{"ThermalPowSta", "Eletric", 100, 0, 0, "", 20}, Case{"ThermalPowSta", "Eletric", 100, 0.5f, 0, "", 50},
                          Case{"WindPowerStation", "Eletric", 100, 1, 0, "Seaside", 150},
                          Case{"WindPowerStation", "Eletric", 100, 1, 0, "Mountain", 130}, Case{"Sawmill", "Planks", 100, 1, 0, "Mountain", 130},
                          Case{"FishingPier", "Seafood", 100, 1, 0, "Mountain", 100}, Case{"WaterPlant", "Water", 100, 1, 0.5f, "", 0},
                          Case{"Farm", "Grain", 100, 1, 20, "", 80}, Case{"Farm", "Grain", 100, 1, 150, "", 0},
                          Case{"IronMine", "Iron", 12.9f, 1, 0, "", 12}}) {
        plant.BlockType = c.type;
        plant.WorkRate = c.workRate;
        plant.Pollution = c.pollution;
        plant.TerrainEffectDic->clear();
        if (*c.terrain) (*plant.TerrainEffectDic)[c.terrain] = 5;
        // CalProduceValue also writes to the city: the water lost to pollution, here the whole
        // base of 100, lands in WaterCut. Clearing it keeps one row's loss out of the next.
        g.City().WaterCut = 0;
        const std::vector<float> values{c.base};
        EXPECT_EQ(produce.CalProduceValue(plant, values, 0, c.product), c.amount) << c.type << " " << c.terrain;
        EXPECT_EQ(g.City().WaterCut, c.pollution > 0 && std::string_view(c.product) == "Water" ? c.base : 0.0f);
    }
    // Technologies add their research's effect; districts and the leading sector add percents.
    plant.BlockType = "Farm";
    plant.Pollution = 0;
    plant.WorkRate = 1;
    plant.TerrainEffectDic->clear();
    plant.HaveTech->emplace_back("GreenHouse");
    g.hooks.ResearchEffect = [](std::string_view name) { return name == "GreenHouse" ? 7.0f : 0.0f; };
    g.hooks.DistrictProduceBonus = [](const state::TileData&) { return 10.0f; };
    g.hooks.GetGDPBonusLevel = [] { return 1; };
    // The building's sector and the leading one are both 1, so the GDP bonus level counts.
    // Together with the district's 10 percent it lifts 100 to 112.
    g.hooks.GetIndustryType = [](std::string_view) { return 1; };
    g.hooks.GetMaxIndustryGDP = [] { return 1; };
    const std::vector<float> values{100};
    EXPECT_EQ(produce.CalProduceValue(plant, values, 0, "Grain"), 7 + 112);
    plant.IsBlueprint = true;
    EXPECT_EQ(produce.CalProduceValue(plant, values, 0, "Grain"), 0);
}

TEST_F(Production, TheCitySeesOnlyFinishedPasses) {
    plant.BlockType = "WindPowerStation";
    plant.WorkRate = 1;
    plant.LaborEduLevel = 2;
    Pass();
    const float produced = g.City().GetTotalProduce("Eletric");
    EXPECT_EQ(produced, 3200);
    plant.BlockType = "none";
    // This pass is left half done on purpose. Until Update_Finish runs, readers must still get the
    // totals of the last complete pass, not the hall's 200 alone.
    produce.Update_Pre();
    produce.Update(hall);
    EXPECT_EQ(g.City().GetTotalProduce("Eletric"), produced);
    // The station's 3000 at level 2 make up the whole 6000; the hall's 200 add nothing because its
    // LaborEduLevel was not set.
    EXPECT_EQ(g.City().GetTotalQuality("Eletric"), 6000);
    produce.Update_Finish();
    EXPECT_EQ(g.City().GetTotalProduce("Eletric"), 200);
    // Goods of the zones are summed apart.
    state::TileData& works = g.At(2, 0);
    works.LocalGood = 40;
    works.LocalGoodDemand = 5;
    Pass();
    EXPECT_EQ(g.City().TotalGoodProduce, 40);
    EXPECT_EQ(g.City().TotalGoodDemand, 5);
}

}  // namespace
}  // namespace veltrane::simulation::testing
