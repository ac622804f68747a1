/*
 * Checks how many jobs a tile offers and which commuters may keep them. Cycle runs one job step:
 * Update_Pre, then CalEnoughTiles for the valid tiles, then Update_After, and the results are read
 * from the tiles afterwards. Zone tiles get jobs from their output through the coefficient table,
 * buildings from the catalogue, and technology, districts and the leading sector raise the count.
 * Since job counts can be held up from one step to the next, the tests reset them or set
 * AllowWorkReduce before expecting a lower figure. The last test follows the jobs on to the homes,
 * whose commuter records are cut to fit.
 */
#include "growth_fixture.h"
#include "simulation/work_manager.h"
#include "tables/work_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrane::simulation::testing {
namespace {

using tables::WorkCoefficients;

class Jobs : public ::testing::Test {
protected:
    GrowthFixture g{{"RCR", "CCC"}};
    WorkManager work{g.world};
    state::TileData& shop = g.At(1, 1);

    // One job step over the given job tiles.
    void Cycle(std::initializer_list<state::TileData*> tiles) {
        work.Update_Pre();
        for (state::TileData* tile : tiles) {
            // A tile that fails the check is passed over silently and keeps the job counts it had.
            if (WorkManager::IsValidTile(*tile)) work.CalEnoughTiles(*tile);
        }
        work.Update_After();
    }
};

TEST_F(Jobs, AZoneTileOffersJobsFromItsOutputAtItsLevel) {
    struct Case {
        const char* wealth;
        int32_t level;
        float com, good, office;
    };
    for (const Case& c : {Case{"Low", 1, 100, 0, 0}, Case{"Mid", 3, 400, 0, 0}, Case{"High", 4, 0, 0, 900},
                          Case{"Low", 2, 0, 250, 0}}) {
        shop.WealthLevel = c.wealth;
        shop.NowLevel = c.level;
        shop.LocalCom = c.com;
        shop.LocalGood = c.good;
        shop.LocalOffice = c.office;
        // Counts left by the row before could otherwise be kept in place of this row's lower ones.
        shop.LowWork = shop.MidWork = shop.HighWork = 0;
        Cycle({&shop});
        const auto expect = [&](WorkCoefficients::JobClass job) {
            const auto coefficient = [&](WorkCoefficients::Zone zone) {
                return WorkCoefficients::JobCoefficient(c.wealth, zone, job, c.level);
            };
            // The three outputs are summed first and rounded down once, after the factor of 0.92.
            // Rounding each part separately could lose a job.
            return std::floor((c.com * coefficient(WorkCoefficients::Zone::Com) + c.good * coefficient(WorkCoefficients::Zone::Ind) +
                               c.office * coefficient(WorkCoefficients::Zone::Off)) *
                              0.92f);
        };
        EXPECT_EQ(shop.LowWork, expect(WorkCoefficients::JobClass::Low)) << c.wealth << c.level;
        EXPECT_EQ(shop.MidWork, expect(WorkCoefficients::JobClass::Mid)) << c.wealth << c.level;
        EXPECT_EQ(shop.HighWork, expect(WorkCoefficients::JobClass::High)) << c.wealth << c.level;
        EXPECT_EQ(shop.TotalWork, shop.LowWork + shop.MidWork + shop.HighWork);
    }
    // The worked figure: 100 commerce of a low-wealth level-1 shop is 55 low jobs.
    shop.WealthLevel = "Low";
    shop.NowLevel = 1;
    shop.LocalCom = 100;
    shop.LocalGood = shop.LocalOffice = 0;
    shop.LowWork = 0;
    Cycle({&shop});
    EXPECT_EQ(shop.LowWork, 55);
}

TEST_F(Jobs, JobsDoNotFallWhileTheCityHasDemandUnlessTheTileChanged) {
    shop.WealthLevel = "Low";
    shop.LocalCom = 100;
    // 70 is more than the 55 jobs this output supports, so a count that is held can be told from
    // one worked out afresh.
    shop.LowWork = 70;
    // This is the city demand that keeps job counts from falling.
    g.City().LowPopAttr = 10;
    struct Case {
        int32_t level;
        bool closed;
        bool reduce;
        float jobs;
    };
    // Without leave to shrink, the 70 stays whether the tile is at level 0, closed, or worth just
    // 55. With AllowWorkReduce the real figure comes through: 0 at level 0, 0 when closed and 55
    // at level 1.
    for (const Case& c : {Case{0, false, false, 70}, Case{5, false, false, 70}, Case{1, true, false, 70}, Case{1, false, false, 70},
                          Case{0, false, true, 0}, Case{1, true, true, 0}, Case{1, false, true, 55}}) {
        shop.LowWork = 70;
        shop.NowLevel = c.level;
        shop.IsClose = c.closed;
        shop.AllowWorkReduce = c.reduce;
        Cycle({&shop});
        EXPECT_EQ(shop.LowWork, c.jobs) << c.level << c.closed << c.reduce;
        // The leave lasts for one step. Whoever changes a tile has to set it again, or the next
        // fall is held back.
        EXPECT_FALSE(shop.AllowWorkReduce);
    }
    // With no demand anywhere the count follows the output at once.
    g.City().LowPopAttr = 0;
    shop.IsClose = false;
    shop.NowLevel = 1;
    shop.LowWork = 70;
    Cycle({&shop});
    EXPECT_EQ(shop.LowWork, 55);
}

TEST_F(Jobs, ABuildingTakesItsJobsFromTheCatalogueAndATechnologyAddsHalf) {
    struct Case {
        const char* type;
        bool tech;
        float low, mid, high;
    };
    // The half is added per job class and rounded down: 195 becomes 292.5 and then 292, and 33
    // becomes 49.5 and then 49.
    for (const Case& c : {Case{"Hospital", false, 100, 80, 20}, Case{"Hospital", true, 150, 120, 30},
                          Case{"University", false, 195, 422, 33}, Case{"University", true, 292, 633, 49}}) {
        shop.BlockType = c.type;
        shop.HaveTech->clear();
        if (c.tech) shop.HaveTech->emplace_back("SchoolExpand");
        shop.LowWork = shop.MidWork = shop.HighWork = 0;
        // No demand means that counts may fall, so going from one building to the next needs no
        // AllowWorkReduce.
        g.City().LowPopAttr = 0;
        Cycle({&shop});
        EXPECT_EQ(shop.LowWork, c.low) << c.type << c.tech;
        EXPECT_EQ(shop.MidWork, c.mid) << c.type << c.tech;
        EXPECT_EQ(shop.HighWork, c.high) << c.type << c.tech;
    }
    // A building under construction is no job tile yet; the city hall's jobs follow the city level.
    shop.IsBuilding = true;
    EXPECT_FALSE(WorkManager::IsValidTile(shop));
    shop.IsBuilding = false;
    shop.BlockType = "Gov";
    // The last row left SchoolExpand on this tile; the hall's figures are to be checked without
    // it.
    shop.HaveTech->clear();
    Cycle({&shop});
    EXPECT_EQ(shop.LowWork, 180);
    g.City().NowCityLevel = 3;
    Cycle({&shop});
    EXPECT_EQ(shop.LowWork, 360);
    // A research lab of a level the table lacks offers nothing.
    shop.BlockType = "ResearchLab";
    g.City().ResearchLabLevel = 0;
    Cycle({&shop});
    EXPECT_EQ(shop.TotalWork, 0);
}

TEST_F(Jobs, DistrictsAndTheLeadingSectorAddJobs) {
    shop.BlockType = "Hospital";
    g.hooks.IsDistrictElement = [](std::string_view district, std::string_view type) {
        return (district == "CBD" && type == "Hospital") || (district == "InnovationValley" && type == "ChipFactory");
    };
    struct Case {
        const char* type;
        std::vector<const char*> effects;
        bool spiral;
        float low;
    };
    // CBD adds 40 percent to a Hospital's 100 low jobs, and a SpiralTower in the city makes that
    // 55. InnovationValley lifts a ChipFactory from 300 to 390, but with CBD listed ahead of it
    // the factory gets nothing, although the second district covers it. A district that does not
    // cover the type adds nothing either.
    for (const Case& c : {Case{"Hospital", {"CBD"}, false, 140}, Case{"Hospital", {"CBD"}, true, 155},
                          Case{"ChipFactory", {"InnovationValley"}, false, 390}, Case{"ChipFactory", {"CBD", "InnovationValley"}, false, 300},
                          Case{"Hospital", {"InnovationValley"}, false, 100}}) {
        shop.BlockType = c.type;
        shop.GuihuaSpecialEffectList->clear();
        for (const char* effect : c.effects) shop.GuihuaSpecialEffectList->emplace_back(effect);
        g.City().BlockTypeRecordDict->clear();
        if (c.spiral) g.City().ChangeBlockTypeRecordDict("SpiralTower", 0, true);
        // The step clears this flag, so it is set again for each row; it lets the count drop from
        // 390 to 300.
        shop.AllowWorkReduce = true;
        Cycle({&shop});
        EXPECT_EQ(shop.LowWork, c.low) << c.type << c.spiral;
    }
    // Two GDP bonus levels give tertiary tiles 4 % more while the tertiary sector leads.
    shop.BlockType = "Hospital";
    shop.GuihuaSpecialEffectList->clear();
    g.hooks.GetGDPBonusLevel = [] { return 2; };
    g.hooks.GetIndustryType = [](std::string_view) { return 3; };
    g.hooks.GetMaxIndustryGDP = [] { return 3; };
    shop.AllowWorkReduce = true;
    Cycle({&shop});
    EXPECT_EQ(shop.LowWork, 104);
    // The tile's sector is still 3 and the bonus level still 2; losing the lead is enough to take
    // the 4 percent away.
    g.hooks.GetMaxIndustryGDP = [] { return 2; };
    shop.AllowWorkReduce = true;
    Cycle({&shop});
    EXPECT_EQ(shop.LowWork, 100);
}

TEST_F(Jobs, HomesKeepTheirCommutersInHomeOrderUpToTheJobs) {
    state::TileData& first = g.At(0, 1);
    state::TileData& second = g.At(2, 1);
    // Jobs are handed out in the order of home IDs, so the split expected below holds only if this
    // home comes first.
    ASSERT_LT(first.ID, second.ID);
    for (state::TileData* home : {&first, &second}) {
        home->WealthLevel = "Low";
        home->WorkAgePopulation = 10;
        // Together the homes send 12 commuters, more than the shop has jobs for.
        g.f.records->ChangeFlow(map::FlowKind::Work, *home, shop, 6);
    }
    // Fifteen units of low-wealth commerce at level 1 give eight low jobs.
    shop.WealthLevel = "Low";
    shop.NowLevel = 1;
    shop.LocalCom = 15;
    state::TileData& idle = g.At(0, 0);
    // A Police tile has jobs of its own but no commuters, so it can show the case of a workplace
    // left empty.
    idle.BlockType = "Police";
    Cycle({&shop, &idle});
    ASSERT_EQ(shop.LowWork, 8);
    EXPECT_EQ(EntriesOf(first.OutForWorkRecord), (Entries{{shop.ID, 6}}));
    // The first home keeps all 6, which leaves 8 - 6 = 2 for the second. The surplus is cut from
    // the home's own record, not just from the shop's count.
    EXPECT_EQ(EntriesOf(second.OutForWorkRecord), (Entries{{shop.ID, 2}}));
    EXPECT_EQ(first.OutForWork, 6);
    // Ten people of working age less the 2 who kept a job.
    EXPECT_EQ(second.WorkGap, 8);
    EXPECT_EQ(shop.ComeForLowWork, 8);
    EXPECT_EQ(shop.LowWorkRest, 0);
    // A job tile that no home points to has every job free.
    for (auto [filled, rest, jobs] : {std::tuple{idle.ComeForLowWork, idle.LowWorkRest, idle.LowWork},
                                      std::tuple{idle.ComeForMidWork, idle.MidWorkRest, idle.MidWork},
                                      std::tuple{idle.ComeForHighWork, idle.HighWorkRest, idle.HighWork}}) {
        EXPECT_EQ(filled, 0);
        EXPECT_EQ(rest, jobs);
    }
    EXPECT_TRUE(Paired(*g.f.grid));
}

}  // namespace
}  // namespace veltrane::simulation::testing
