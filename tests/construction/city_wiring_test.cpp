#include "construction/city_wiring.h"
#include "construction/tile_commands.h"
#include "construction_fixture.h"
#include "economy/economy_city.h"
#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "simulation/growth_hooks.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

// The tile actions on the real economy and growth passes rather than the stand-ins.
class WiredCity : public ::testing::Test {
protected:
    WiredCity() : f({"..........", "..........", ".........."}) {
        // After these two calls money, research and contracts are answered from the city instead
        // of the fixture's fake. The ledger hook then notes each amount for the tests to compare.
        economy::OpenCity(f.context, f.City(), f.settings);
        InstallCityServices(f.context);
        f.context.Get<economy::MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
        f.City().NowCityLevel = 5;
        EXPECT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 0))), "");
    }
    testing::ConstructionFixture f;
    std::vector<float> ledger;
};

TEST_F(WiredCity, APlacementIsPaidThroughTheEconomysOneWriterOfMoney) {
    const float before = f.City().Money;
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(2, 1), "WaterTower")), "");
    // A single entry, so founding the city hall in the constructor wrote nothing to the ledger.
    EXPECT_EQ(ledger, std::vector<float>{-80000});
    EXPECT_EQ(f.City().Money, before - 80000);
    EXPECT_TRUE(f.fake.charges.empty());
}

TEST_F(WiredCity, ResearchTechnologiesAndContractsAreTheCitys) {
    EXPECT_EQ(f.RefusalOf(MoveCommand(f.Id(2, 1), f.Id(4, 1))), "您还没有完成交换地块研究");
    // Finishing is marked on the city's own list while the fake's finishedResearch stays empty, so
    // the same move can pass only through the real check.
    for (const auto& project : *f.City().ResearchDataList) {
        if (project->Name == "ExChange" || project->Name == "Patrols") project->IsResearchFinish = true;
    }
    EXPECT_EQ(f.RefusalOf(MoveCommand(f.Id(2, 1), f.Id(4, 1))), "");
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(6, 1), "Police")), "");
    ASSERT_EQ(f.RefusalOf(TechCommand(f.Id(6, 1), "Patrols", true)), "");
    EXPECT_EQ(f.At(6, 1).HaveTech.Get(), std::vector<state::Text>{"Patrols"});
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(8, 1), "TradeCenter")), "");
    f.City().TradeContractDataStringList_Sign->emplace_back("GrainExport");
    // Only the trade centre's demolition ends the contracts.
    ASSERT_EQ(f.RefusalOf(DemolishCommand(f.Id(6, 1))), "");
    EXPECT_EQ(f.City().TradeContractDataStringList_Sign->size(), 1u);
    ASSERT_EQ(f.RefusalOf(DemolishCommand(f.Id(8, 1))), "");
    EXPECT_TRUE(f.City().TradeContractDataStringList_Sign->empty());
}

TEST_F(WiredCity, TheEconomyAndTheGrowthPassesReadTheDistricts) {
    // x runs 2, 3, 4, so three neighbouring tiles form the single range expected below.
    for (int32_t x = 2; x < 5; ++x) {
        state::TileData& tile = f.At(x, 1);
        tile.BlockType = "Com";
        tile.WealthLevel = "Low";
        tile.LocalCom = 10;
    }
    // The tiles were written directly, with no command, so the hook is called by hand to work out
    // the districts from them.
    f.context.Get<economy::EconomyServices>().hooks.districts();
    ASSERT_EQ(f.City().GeneratedRangeList->size(), 1u);
    EXPECT_EQ(f.City().GeneratedRangeList->front().first, "CommunityStreet");
    const simulation::GrowthHooks& growth = f.context.Get<simulation::GrowthHooks>();
    EXPECT_TRUE(growth.DistrictElement("CBD", "SmallBank"));
    EXPECT_FALSE(growth.DistrictElement("CBD", "Farm"));
    state::TileData& well = f.At(6, 2);
    well.AddEffectList("OilArea", 1);
    EXPECT_EQ(growth.DistrictBonus(well), 20.0f);
}

}  // namespace
}  // namespace veltrane::construction
