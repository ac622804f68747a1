/*
 * Checks how homes gain and lose residents and how the age groups follow. The residents tests
 * share one low-wealth home beside a workplace; each changes a few figures, runs Update and reads
 * the people left in the home. Growth depends on demand, room, free jobs and spare supply
 * together, so the setup leaves only the jobs scarce. Counters in the shared population state
 * decide when a wealth level with low demand has its turn, so some tests set or read them
 * directly.
 */
#include "growth_fixture.h"
#include "simulation/population_manager_v2.h"

#include <gtest/gtest.h>

namespace veltrane::simulation::testing {
namespace {

// Each group is rounded down on its own. Half of the residents are of working age, so 37 people
// give 18 and 7 give 3, while 7 people are too few for any pupil or student.
TEST(AgeGroups, FollowTheResidents) {
    struct Case {
        float people, primary, middle, university, work;
    };
    for (const Case& c : {Case{37, 4, 2, 2, 18}, Case{7, 0, 0, 0, 3}, Case{0, 0, 0, 0, 0}, Case{26, 3, 1, 1, 13}}) {
        state::TileData tile;
        tile.PopulationStatic = c.people;
        PopulationManager_V2::CalDifferentAgePeople(tile);
        EXPECT_EQ(tile.PrimaryPopulation, c.primary) << c.people;
        EXPECT_EQ(tile.MiddlePopulation, c.middle) << c.people;
        EXPECT_EQ(tile.UniversityPopulation, c.university) << c.people;
        EXPECT_EQ(tile.WorkAgePopulation, c.work) << c.people;
    }
}

class Residents : public ::testing::Test {
protected:
    GrowthFixture g{{"RCR"}};
    state::TileData& home = g.At(0, 0);
    state::TileData& job = g.At(1, 0);
    PopulationManager_V2 residents{g.world};

    void SetUp() override {
        home.WealthLevel = "Low";
        home.PopulationStatic = 10;
        home.WorkAgePopulation = 5;
        home.TotalWorker = 5;
        home.BlockLimit = 40;
        g.Reach(home, {home.ID, job.ID});
        job.WealthLevel = "Low";
        // 13 jobs with 5 taken leave 8 free.
        job.LowWork = 13;
        job.ComeForLowWork = 5;
        // The flow and the totals on both tiles must all say 5, since the tests go on to check the
        // records as well as the sums.
        g.f.records->ChangeFlow(map::FlowKind::Work, home, job, 5);
        home.OutForWork = 5;
        g.City().LowPopAttr = 50;
        g.Spare(20, 20);  // enough for 100 newcomers
        g.SortByLandPrice();
    }
};

// Two newcomers come for each free job, so 8 jobs bring 16 people: 10 become 26, and the demand
// falls from 50 to 34. Room for 30 more and supply for 100 do not limit this step.
TEST_F(Residents, ANewcomerPairTakesOneFreeJob) {
    residents.Update();
    EXPECT_EQ(home.PopulationStatic, 26);
    EXPECT_EQ(home.OutForWork, 13);
    EXPECT_EQ(EntriesOf(home.OutForWorkRecord), (Entries{{job.ID, 13}}));
    EXPECT_EQ(job.ComeForLowWork, 13);
    EXPECT_EQ(g.City().LowPopAttr, 34);
    EXPECT_EQ(home.WorkAgePopulation, 13);
    EXPECT_EQ(home.PrimaryPopulation, 3);
    EXPECT_EQ(g.City().mapData->Population, 26);
    EXPECT_EQ(g.City().mapData->LowWorkPopulation, 13);
    EXPECT_TRUE(Paired(*g.f.grid));
}

TEST_F(Residents, GrowthIsLimitedByDemandRoomAndSupply) {
    struct Case {
        float demand, limit, power, water;
        bool tradeCenter;
        float people;
    };
    // In turn, a demand of 1.7 is too small for a pair, 4 admits 4, a limit of 12 leaves room for
    // 2, and 0.8 of electricity at 0.2 a head admits 4. Without water nobody comes, but a trade
    // center lifts the supply limit and the jobs decide again.
    for (const Case& c : {Case{1.7f, 40, 20, 20, false, 10}, Case{4, 40, 20, 20, false, 14}, Case{50, 12, 20, 20, false, 12},
                          Case{50, 40, 0.8f, 20, false, 14}, Case{50, 40, 20, 0, false, 10}, Case{50, 40, 0, 0, true, 26}}) {
        // SetUp is called by hand so that each case starts from 10 residents and 8 free jobs.
        SetUp();
        g.City().LowPopAttr = c.demand;
        g.City().BlockTypeRecordDict->clear();
        if (c.tradeCenter) g.City().ChangeBlockTypeRecordDict("TradeCenter", g.At(2, 0).ID, true);
        home.BlockLimit = c.limit;
        g.Spare(c.power, c.water);
        // The low-demand wait is over: this is the fifth step.
        g.world.State<PopulationState>() = {true, 4, 4, 4};
        residents.Update();
        EXPECT_EQ(home.PopulationStatic, c.people) << c.demand << " " << c.limit << " " << c.power << " " << c.water;
    }
}

TEST_F(Residents, HomesShedTheJoblessAndThoseBeyondTwicePerWorkerAfterAFirstGrace) {
    struct Case {
        float people, workAge, commuting, workers;
        float afterFirst, afterSecond;
    };
    // The first home has 10 - 6 = 4 jobless and keeps 12 of its 20 people; the second has no
    // jobless, but its 10 workers support only 20 of 30. The first step merely marks the home, and
    // the second removes people and returns them to the demand.
    for (const Case& c : {Case{20, 10, 6, 6, 20, 12}, Case{30, 15, 15, 10, 30, 20}}) {
        home.PopulationStatic = c.people;
        home.WorkAgePopulation = c.workAge;
        home.OutForWork = c.commuting;
        home.TotalWorker = c.workers;
        home.ValueMinusProtect = 0;
        g.City().LowPopAttr = 50;
        residents.Update();
        EXPECT_EQ(home.PopulationStatic, c.afterFirst);
        EXPECT_EQ(home.ValueMinusProtect, 1);
        // Age groups follow at once; keep the case's figures for the second step.
        home.WorkAgePopulation = c.workAge;
        home.OutForWork = c.commuting;
        residents.Update();
        EXPECT_EQ(home.PopulationStatic, c.afterSecond) << c.people;
        EXPECT_EQ(g.City().LowPopAttr, 50 + (c.people - c.afterSecond)) << c.people;
    }
}

// The mid level's demand of 12 is high enough for a turn at each step, while the low level's 5
// makes it wait for the fifth.
TEST_F(Residents, ALevelOfLowDemandChangesItsHomesEveryFifthStep) {
    state::TileData& midHome = g.At(2, 0);
    midHome.WealthLevel = "Mid";
    midHome.BlockLimit = 40;
    midHome.PopulationStatic = 100;  // more than twice its workers: it declines when it takes its turn
    midHome.ValueMinusProtect = 1;
    g.City().MidPopAttr = 12;
    g.City().LowPopAttr = 5;
    home.PopulationStatic = 100;
    home.ValueMinusProtect = 1;
    std::vector<float> low;
    std::vector<float> mid;
    for (int step = 0; step < 6; ++step) {
        // Workers are set so that each home has 10 people too many: 100 people with 45 workers may
        // keep 90. The working-age and commuting figures are zeroed below so that joblessness adds
        // nothing.
        home.TotalWorker = home.PopulationStatic / 2 - 5;
        midHome.TotalWorker = midHome.PopulationStatic / 2 - 5;
        home.WorkAgePopulation = home.OutForWork = 0;
        midHome.WorkAgePopulation = midHome.OutForWork = 0;
        // People who leave are added to the demand, so it is put back to 5 to keep the level a low
        // one for the next step.
        g.City().LowPopAttr = 5;
        residents.Update();
        low.push_back(home.PopulationStatic);
        mid.push_back(midHome.PopulationStatic);
    }
    EXPECT_EQ(low, (std::vector<float>{100, 100, 100, 100, 90, 90}));
    EXPECT_EQ(mid, (std::vector<float>{90, 80, 70, 60, 50, 40}));
}

TEST_F(Residents, AResumedCityTakesUpTheFiveStepRhythmFromItsDate) {
    struct Case {
        float date;
        float counter;  // after the first step
    };
    // The rhythm starts anew after each fifth day: date 123 is the third day of its group and
    // gives 3, and date 6 gives 1 again. A counter that reaches ProtectDate is stored as 0.
    for (const Case& c : {Case{1, 1}, Case{5, 5}, Case{6, 1}, Case{123, 3}, Case{0, 1}}) {
        GrowthFixture fresh{{"R"}};
        fresh.City().Date = c.date;
        PopulationManager_V2(fresh.world).Update();
        const PopulationState& counters = fresh.world.State<PopulationState>();
        const float expected = c.counter >= PopulationManager_V2::ProtectDate ? 0 : c.counter;
        EXPECT_EQ(counters.LowWealthProtectDate, expected) << c.date;
        EXPECT_EQ(counters.HighWealthProtectDate, expected) << c.date;
    }
}

// The counters count steps, and steps skip the days a daily cycle runs over: a city whose
// counters were saved goes on from them, not from its date.
TEST_F(Residents, ACityWithSavedCountersGoesOnFromThem) {
    GrowthFixture played{{"R"}};
    played.City().Date = 123;
    // By its date alone this city would show 3 at all levels. Instead each saved counter moves on
    // by one, 4 wraps to 0, and the results are written back to the city for the next save.
    played.City().LowWealthProtectDate = 0;
    played.City().MidWealthProtectDate = 4;
    played.City().HighWealthProtectDate = 2;
    PopulationManager_V2(played.world).Update();
    const PopulationState& counters = played.world.State<PopulationState>();
    EXPECT_EQ(counters.LowWealthProtectDate, 1);
    EXPECT_EQ(counters.MidWealthProtectDate, 0);
    EXPECT_EQ(counters.HighWealthProtectDate, 3);
    EXPECT_EQ(played.City().LowWealthProtectDate, 1);
    EXPECT_EQ(played.City().MidWealthProtectDate, 0);
    EXPECT_EQ(played.City().HighWealthProtectDate, 3);
}

TEST_F(Residents, AHomeWaitsForItsGrowthDateAndPlansNeverGrow) {
    struct Case {
        float limitDate;
        bool blueprint;
        float people;
    };
    g.City().Date = 10;
    // On day 10 a home limited to day 11 waits, and one limited to day 10 already grows. A limit
    // of -1 holds nothing back, but a blueprint stays at 10 people even so.
    for (const Case& c : {Case{11, false, 10}, Case{10, false, 26}, Case{-1, false, 26}, Case{-1, true, 10}}) {
        SetUp();
        home.GrowthLimitDate = c.limitDate;
        home.IsBlueprint = c.blueprint;
        residents.Update();
        EXPECT_EQ(home.PopulationStatic, c.people) << c.limitDate << c.blueprint;
        home.IsBlueprint = false;
    }
}

TEST_F(Residents, NewcomersOfOneStepShareTheSpareSupply) {
    // Two homes, each with room and jobs, and spare electricity for 10 newcomers in all.
    state::TileData& other = g.At(2, 0);
    other.WealthLevel = "Low";
    other.BlockLimit = 40;
    g.Reach(other, {other.ID, job.ID});
    // Jobs are made plentiful so that electricity is the limit: 2 at 0.2 a head is 10 newcomers.
    // With the 10 already in the first home that makes 20, however the two homes share them.
    job.LowWork = 100;
    g.Spare(2, 20);
    residents.Update();
    EXPECT_EQ(home.PopulationStatic + other.PopulationStatic, 20);
    EXPECT_TRUE(Paired(*g.f.grid));
}

TEST_F(Residents, TheFirstResidentsStartTheHomesConstruction) {
    home.PopulationStatic = 0;
    // The home's own figures are emptied, but the workplace keeps its 5 taken jobs, so 8 are free
    // and 16 people move in.
    home.WorkAgePopulation = home.OutForWork = home.TotalWorker = 0;
    home.AllowBuild = true;
    residents.Update();
    EXPECT_TRUE(home.IsBuilding);
    EXPECT_FALSE(home.AllowBuild);
    EXPECT_EQ(home.PopulationStatic, 16);
    const float before = home.PopulationStatic;
    residents.Update();
    EXPECT_EQ(home.PopulationStatic, before);  // under construction: left alone
}

}  // namespace
}  // namespace veltrane::simulation::testing
