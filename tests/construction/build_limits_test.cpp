/*
 * Checks how many buildings of a type a city may hold, first as a bare figure and then through
 * placement. The parameterised test fills an otherwise default city with output and demand figures
 * and compares the limit worked out for the type. The last test runs build commands in a fixture
 * city, where the count of standing buildings meets that limit.
 */
#include "construction/build_limits.h"
#include "construction/tile_commands.h"
#include "construction_fixture.h"

#include <gtest/gtest.h>

namespace veltrane::construction {
namespace {

// Rows fill the fields by position, so the expected limit comes last, after three goods, two
// commerce and two office figures.
struct LimitCase {
    const char* type;
    float low, mid, high;          // goods produced by industry of each tech level
    float lowComMet, midComMet;    // met commercial demand
    float lowOfficeMet, midOfficeMet;
    float limit;
};

class BuildLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(BuildLimits, TheLimitRisesWithItsOwnMeasure) {
    const LimitCase& c = GetParam();
    state::GameData city;
    city.LowTechIndustryGoodsProduce = c.low;
    city.MidTechIndustryGoodsProduce = c.mid;
    city.HighTechIndustryGoodsProduce = c.high;
    city.TotalLowComDemandMet = c.lowComMet;
    city.TotalMidComDemandMet = c.midComMet;
    city.TotalLowOfficeDemandMet = c.lowOfficeMet;
    city.TotalMidOfficeDemandMet = c.midOfficeMet;
    EXPECT_EQ(BuildLimitManager::GetBuildLimit(c.type, city), c.limit) << c.type;
}

// The rows pin both sides of a step and which figures count. FlourMill adds all three goods: 2999
// gives 1, 3000 gives 2, and 2000 + 2000 + 2000 = 6000 gives 3. ChipFactory ignores low and mid,
// so 9000, 9000, 4999 still gives 1. SpiralTower stays at 1 however large the figures.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildLimits,
    ::testing::Values(LimitCase{"Farm", 0, 0, 0, 0, 0, 0, 0, 99999}, LimitCase{"LowRes", 0, 0, 0, 0, 0, 0, 0, 99999},
                      LimitCase{"none", 0, 0, 0, 0, 0, 0, 0, 99999}, LimitCase{"FlourMill", 2999, 0, 0, 0, 0, 0, 0, 1},
                      LimitCase{"FlourMill", 3000, 0, 0, 0, 0, 0, 0, 2}, LimitCase{"FlourMill", 2000, 2000, 2000, 0, 0, 0, 0, 3},
                      LimitCase{"ChipFactory", 9000, 9000, 4999, 0, 0, 0, 0, 1},
                      LimitCase{"ChipFactory", 0, 0, 5000, 0, 0, 0, 0, 2},
                      LimitCase{"Refinery", 99999, 2500, 2500, 0, 0, 0, 0, 2},
                      LimitCase{"CarFatory", 0, 0, 16000, 0, 0, 0, 0, 3},
                      LimitCase{"SmallBank", 0, 0, 0, 60000, 0, 0, 0, 3},
                      LimitCase{"JewelryFirm", 0, 0, 0, 0, 25000, 0, 0, 2},
                      LimitCase{"MediaCenter", 0, 0, 0, 0, 0, 30000, 90000, 2},
                      LimitCase{"HighTechTower", 0, 0, 0, 0, 0, 90000, 60000, 2},
                      LimitCase{"SpiralTower", 1e9f, 1e9f, 1e9f, 1e9f, 1e9f, 1e9f, 1e9f, 1},
                      LimitCase{"QuillmoorBank", 0, 0, 0, 0, 0, 0, 0, 1}));

TEST(BuildLimitsInPlacement, ALimitedTypeIsRefusedOnceItsCountReachesTheLimit) {
    testing::ConstructionFixture f({"........", "........"});
    f.City().NowCityLevel = 11;
    f.City().Money = 1e10f;
    f.fake.finishedResearch.insert("SpiralTower");
    ASSERT_EQ(f.RefusalOf(CityHallCommand(f.Id(0, 0))), "");
    // Both tiles get the same land price, so the count is what tells the two SpiralTower commands
    // apart.
    for (const int32_t x : {2, 4}) f.At(x, 1).LandPrice = 10000;
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(2, 1), "SpiralTower")), "");
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(4, 1), "SpiralTower")), "该建筑的建造数量已达到上限");
    // A limit that falls below the count keeps what stands.
    f.City().HighTechIndustryGoodsProduce = 5000;
    ASSERT_EQ(f.RefusalOf(BuildCommand(f.Id(4, 1), "ChipFactory")), "");
    // With the goods back at 0 the limit drops from 2 to 1, which the ChipFactory on (4, 1)
    // already fills.
    f.City().HighTechIndustryGoodsProduce = 0;
    EXPECT_EQ(f.RefusalOf(BuildCommand(f.Id(6, 1), "ChipFactory")), "该建筑的建造数量已达到上限");
    EXPECT_EQ(f.At(4, 1).BlockType, "ChipFactory");
}

}  // namespace
}  // namespace veltrane::construction
