/*
 * Checks what a building costs to keep up. GetMaintainCostByTile starts from a base for the type,
 * raises it with the number of running buildings for some types, adds technologies and scales the
 * sum by difficulty. The number of closed buildings is cached in MaintainState, so CalClosingCount
 * has to follow each opening or closing, and opening another city must drop the old counts.
 */
#include "economy/maintenance.h"

#include "economy_fixture.h"

#include <gtest/gtest.h>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

TEST(Maintenance, EachFurtherRunningBuildingOfAServiceTypeMakesEveryOneDearer) {
    struct Case {
        const char* type;
        int32_t built;
        int32_t closed;
        int32_t preview;
        int32_t difficulty;
        float cost;
    };
    // A running building beyond the first adds its share of the base to the cost of each one, so
    // three bus stops cost 6000 x 1.23 = 7380 apiece. With one of three police stations closed,
    // two count: 6000 x 1.085 = 6510.
    const Case cases[] = {
        {"BusStop", 3, 0, 0, 0, 6000 * (1 + 2 * 0.115f)},      // traffic: 7380
        {"BusStop", 3, 0, 1, 0, 6000 * (1 + 3 * 0.115f)},      // the build panel's fourth: 8070
        {"Police", 1, 0, 0, 0, 6000},                          // the only one costs its base
        {"Police", 3, 1, 0, 0, 6000 * (1 + 1 * 0.085f)},       // a closed one lowers the count
        {"ThermalPowSta", 3, 0, 0, 0, 24000},                  // energy does not grow
        {"PrimarySchool", 1, 0, 0, -1, 1500},                  // easy halves
        {"PrimarySchool", 1, 0, 0, 1, 3750},                   // hard adds a quarter
        {"LeisurePark", 2, 0, 0, 0, 16000 * (1 + 0.085f)},     // environment grows
    };
    for (const Case& c : cases) {
        EconomyFixture f;
        f.city.GameDifficulty = c.difficulty;
        for (int32_t i = 0; i < c.built; ++i) {
            state::TileData& tile = f.Build(10 + i, c.type);
            tile.IsClose = i < c.closed;
        }
        // Made after the tiles are closed, since the first query fixes the closed count in it. The
        // first `closed` tiles are shut, so tile 10 + closed is the first running one.
        MaintainState maintain;
        const state::TileData& running = f.Tile(10 + c.closed);
        EXPECT_FLOAT_EQ(MaintainManager::GetMaintainCostByTile(running, c.preview, f.city, maintain), c.cost)
            << c.type << " x" << c.built;
        if (c.closed > 0) {
            EXPECT_EQ(MaintainManager::GetMaintainCostByTile(f.Tile(10), 0, f.city, maintain), 0);
        }
    }
}

TEST(Maintenance, TechnologiesAddTheirUpkeepAndTheLabAndTradeCentreHaveTheirOwnRules) {
    EconomyFixture f;
    f.city.GameDifficulty = -1;
    state::TileData& school = f.Build(3, "PrimarySchool");
    school.AddTech("SchoolExpand");  // 3000 a month
    // An unknown technology adds nothing to the cost.
    school.AddTech("NoSuchTech");
    MaintainState maintain;
    EXPECT_FLOAT_EQ(MaintainManager::GetMaintainCostByTile(school, 0, f.city, maintain), (3000 + 3000) * 0.5f);

    f.city.GameDifficulty = 1;
    f.city.TradeCenterLevel = 2;
    state::TileData& centre = f.Build(4, "TradeCenter");
    centre.AddTech("SchoolExpand");
    // The level comes from the city and not from the tile's NowLevel, which Build left at 1. The
    // centre's technology is not charged: 21000 x 1.25 = 26250.
    EXPECT_FLOAT_EQ(MaintainManager::GetMaintainCostByTile(centre, 0, f.city, maintain), (1000 + 2 * 10000) * 1.25f);
    f.city.ResearchLabLevel = 3;
    state::TileData& lab = f.Build(5, "ResearchLab");
    EXPECT_FLOAT_EQ(MaintainManager::GetMaintainCostByTile(lab, 0, f.city, maintain), (1000 + 10000 + 15000) * 1.25f);
    EXPECT_EQ(MaintainManager::GetMaintainCostByTile(f.Build(6, "Res", "Low"), 0, f.city, maintain), 0);
}

TEST(Maintenance, ClosedCountsAreCountedAgainWhenABuildingOpensOrCloses) {
    EconomyFixture f;
    f.Build(3, "BusStop");
    f.Build(4, "BusStop");
    MaintainState maintain;
    EXPECT_EQ(MaintainManager::GetRunningBuildingCount("BusStop", 0, f.city, maintain), 2);
    f.Tile(3).IsClose = true;
    EXPECT_EQ(MaintainManager::GetRunningBuildingCount("BusStop", 0, f.city, maintain), 2);  // still cached
    MaintainManager::CalClosingCount("BusStop", f.city, maintain);
    EXPECT_EQ(MaintainManager::GetRunningBuildingCount("BusStop", 0, f.city, maintain), 1);
}

TEST(Maintenance, AnotherCityStartsWithoutThePreviousCitysClosedCounts) {
    EconomyFixture f;
    f.Build(3, "BusStop").IsClose = true;
    MaintainState& maintain = f.context.Get<MaintainState>();
    EXPECT_EQ(MaintainManager::GetCloseBuildingCount("BusStop", f.city, maintain), 1);
    state::GameData other;
    other.mapData->TileDataListInit(0);
    OpenCity(f.context, other, f.settings);
    // The state is fetched again after OpenCity and not read through the older reference. A count
    // left from the first city would give 1 here.
    EXPECT_EQ(MaintainManager::GetCloseBuildingCount("BusStop", other, f.context.Get<MaintainState>()), 0);
}

}  // namespace
}  // namespace veltrane::economy
