/*
 * Checks how a tile's needs become scores, and how the lowest score drives the mayor score and the
 * monthly change in happiness. The shared fixture unlocks the buildings first and prepares one
 * home whose job score is set through Employed, so most tests steer the result with a single
 * number. Update works out the needs, the scores and the happiness change of a tile, while
 * ReturnNeedValue is asked for one kind at a time. The last tests cover which tiles are scored and
 * the city hall's rules in GovManager, which need just a tile or the city data.
 */
#include "growth_fixture.h"
#include "simulation/satisfaction_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

class Satisfaction : public ::testing::Test {
protected:
    GrowthFixture g{{"RCI"}};
    state::TileData& home = g.At(0, 0);
    SatisfactionManager satisfaction{g.world};

    void SetUp() override {
        // The hook has to be in place before the unlock state is worked out, or kinds whose
        // buildings are still locked would drop out of the scoring.
        g.hooks.AllBuildingsUnlocked = [] { return true; };
        satisfaction.UpdateBuildIngUnlockState();
        // A level-2 home of low wealth with its park; its score follows the share of its job seekers
        // with a job.
        home.WealthLevel = "Low";
        home.NowLevel = 2;
        home.PopulationStatic = 200;
        home.ParkLevel = 1;
        Employed(100);
    }
    // With 100 people of working age, the number who have work is also the job score in percent.
    void Employed(float percent) {
        home.WorkAgePopulation = 100;
        home.OutForWork = percent;
    }
};

TEST_F(Satisfaction, NeedsFollowTheTilesSizeAndLevel) {
    struct Case {
        const char* type;
        const char* wealth;
        int32_t level;
        float size;
        float safety, fire, medical, park;
    };
    // Homes of level 1 need nothing, even with 1200 residents. From level 2 on, the park need
    // follows wealth, 1, 2 and 3 for Low, Mid and High. SmallBank has size 0 and still needs 15
    // safety and 15 fire service, so those figures do not come from its output.
    for (const Case& c : {Case{"Res", "Low", 4, 1200, 2, 2, 14, 1}, Case{"Res", "Mid", 4, 1200, 2, 2, 14, 2},
                          Case{"Res", "High", 2, 1200, 2, 2, 4, 3}, Case{"Res", "High", 1, 1200, 0, 0, 0, 0},
                          Case{"Com", "Low", 2, 650, 2, 1, 7, 0}, Case{"Office", "Low", 3, 650, 7, 1, 7, 0},
                          Case{"Man", "Low", 5, 900, 1, 18, 7, 0}, Case{"SmallBank", "", 2, 0, 15, 15, 7, 0}}) {
        state::TileData& tile = g.At(1, 0);
        tile.BlockType = c.type;
        tile.WealthLevel = c.wealth;
        tile.NowLevel = c.level;
        // The size goes into all four fields, so whichever one the type reads is filled.
        tile.PopulationStatic = tile.LocalCom = tile.LocalOffice = tile.LocalGood = c.size;
        // Medical need is worked out for homes; the other rows expect this 7 back, which shows
        // that Update leaves the field alone there.
        tile.MedicalNeed = 7;
        satisfaction.Update(tile);
        EXPECT_EQ(tile.SafetyNeed, c.safety) << c.type << " " << c.wealth << " " << c.level;
        EXPECT_EQ(tile.FireControlNeed, c.fire) << c.type << " " << c.wealth << " " << c.level;
        EXPECT_EQ(tile.MedicalNeed, c.medical) << c.type << " " << c.wealth << " " << c.level;
        EXPECT_EQ(tile.ParkNeed, c.park) << c.type << " " << c.wealth << " " << c.level;
    }
}

TEST_F(Satisfaction, TheLowestKindGivesTheMayorScore) {
    satisfaction.Update(home);
    EXPECT_EQ(home.MayorScore, 100);
    // Everything scores 100 here, so the name is simply that of the first kind in the list.
    EXPECT_EQ(home.MinSatisfaction, "Safe");
    Employed(50);
    satisfaction.Update(home);
    EXPECT_EQ(home.MayorScore, 50);
    EXPECT_EQ(home.MinSatisfaction, "Job");
    EXPECT_EQ(home.SatisfactionDic->value_or("Job", -1), 50);
    // More workers than people of working age would give 150 percent; the score is capped at 100.
    Employed(150);
    satisfaction.Update(home);
    EXPECT_EQ(home.SatisfactionDic->value_or("Job", -1), 100);
    // Two kinds at the same lowest value: the earlier one in the list is named.
    Employed(50);
    // Half of the shopping demand is met, which puts commerce at 50 too, level with jobs.
    home.LocalComDemand = 10;
    home.OutForCom = 5;
    satisfaction.Update(home);
    EXPECT_EQ(home.MinSatisfaction, "Job");
    EXPECT_EQ(home.MinSatisfactionRate, 50);
    // A level-1 home with everything else met needs no safety, fire service, health or park.
    GrowthFixture small{{"R"}};
    state::TileData& first = small.At(0, 0);
    first.WealthLevel = "High";
    first.NowLevel = 1;
    first.PopulationStatic = 5000;
    small.hooks.AllBuildingsUnlocked = [] { return true; };
    SatisfactionManager scorer(small.world);
    // This manager has a world of its own, so the unlock state set up in the fixture does not
    // serve it.
    scorer.UpdateBuildIngUnlockState();
    scorer.Update(first);
    EXPECT_EQ(first.MayorScore, 100);
}

TEST_F(Satisfaction, KindsAreSkippedByWealthAndBeforeTheirBuildingUnlocks) {
    struct Case {
        const char* wealth;
        int32_t level;
        const char* kind;
        bool scored;
    };
    // Low wealth is scored on Primary but not on Middle, Mid adds Middle, and University counts
    // for High alone. The High level-1 row has a park need of 1 and is still skipped.
    for (const Case& c : {Case{"Low", 2, "Middle", false}, Case{"Low", 2, "University", false}, Case{"Low", 2, "Primary", true},
                          Case{"Mid", 2, "Middle", true}, Case{"Mid", 2, "University", false}, Case{"High", 2, "University", true},
                          Case{"High", 1, "Park", false}, Case{"Low", 2, "Cultural", false}}) {
        home.WealthLevel = c.wealth;
        home.NowLevel = c.level;
        // Each schooling kind has pupils and the park need is set, so a kind that comes back below
        // 1 was skipped by rule and not for lack of need.
        home.PrimaryPopulation = home.MiddlePopulation = home.UniversityPopulation = 10;
        home.ParkNeed = 1;
        const bool need = satisfaction.ReturnNeedValue(home, c.kind) >= 1;
        EXPECT_EQ(need, c.scored) << c.wealth << " " << c.kind;
    }
    // Before police stations can be built no tile is scored on safety.
    g.hooks.AllBuildingsUnlocked = [] { return false; };
    g.City().NowCityLevel = 0;
    satisfaction.UpdateBuildIngUnlockState();
    home.SafetyNeed = 5;
    EXPECT_EQ(satisfaction.ReturnNeedValue(home, "Safe"), 0);
    // Jobs depend on no building of this kind, so they are still scored while safety is not.
    EXPECT_EQ(satisfaction.ReturnNeedValue(home, "Job"), 100);
    g.City().NowCityLevel = 4;
    satisfaction.UpdateBuildIngUnlockState();
    EXPECT_EQ(satisfaction.ReturnNeedValue(home, "Safe"), 5);
    home.TotalWork = 50;
    // Employment is the staffing of a workplace: a home returns 0 even with TotalWork set, while
    // the commerce tile next to it returns its 50.
    EXPECT_EQ(satisfaction.ReturnNeedValue(home, "Employment"), 0);
    g.At(1, 0).TotalWork = 50;
    EXPECT_EQ(satisfaction.ReturnNeedValue(g.At(1, 0), "Employment"), 50);
}

TEST_F(Satisfaction, TheScoreAndTheCityAverageGiveTheMonthsHappinessChange) {
    struct Case {
        float employed;
        int32_t level;
        float average;
        float base, bonus;
    };
    // At level 2 a score of 20 loses (50 - 20) / 20 + 1 = 2.5, and at level 4 a score of 0 loses
    // 50 / 10 + 1 = 6. From 50 up the change is a gain: 90 at level 3 gives 40 / 30 + 1. The bonus
    // is a share of that base set by the city average: 1.5 times at 80, 1.25 at 70, nothing at 50
    // or 41, the full base at 40 and three quarters at 30.
    for (const Case& c : {Case{20, 2, 30, -2.5f, -1.875f}, Case{90, 3, 80, 40.0f / 30 + 1, (40.0f / 30 + 1) * 1.5f},
                          Case{50, 2, 70, 1, 1.25f}, Case{50, 3, 50, 1, 0}, Case{0, 4, 40, -6, -6}, Case{0, 2, 41, -3.5f, 0}}) {
        Employed(c.employed);
        home.NowLevel = c.level;
        // Homes of higher levels need health care; supplying it keeps jobs the lowest kind, so the
        // score stays equal to the employed percent.
        home.Medical = 100;
        g.City().AverageMayorScore = c.average;
        satisfaction.Update(home);
        EXPECT_EQ(home.MayorScore, c.employed) << c.employed;
        EXPECT_FLOAT_EQ(home.HappinessBaseChange, c.base) << c.employed << " " << c.level;
        EXPECT_FLOAT_EQ(home.HappinessBonus, c.bonus) << c.employed << " " << c.level;
        EXPECT_FLOAT_EQ(home.HappinessChangePerMonth, c.base + c.bonus);
    }
    Employed(20);
    home.NowLevel = 2;
    g.City().AverageMayorScore = 30;
    satisfaction.Update(home);
    EXPECT_FLOAT_EQ(home.HappinessChangePerMonth, -4.375f);
}

TEST_F(Satisfaction, LowScoresAreListedUntilTheyRiseAboveFifty) {
    const std::vector<int32_t>& low = g.world.State<SatisfactionState>().MayorScore_LowTileList;
    // The steps build on each other. Going from 30 to 20 must not list the home twice, 50 itself
    // still counts as low, and 51 takes it off again.
    for (auto [employed, listed] : {std::pair{30.0f, true}, std::pair{20.0f, true}, std::pair{50.0f, true}, std::pair{51.0f, false}}) {
        Employed(employed);
        satisfaction.Update(home);
        EXPECT_EQ(std::ranges::count(low, home.ID), listed ? 1 : 0) << employed;
    }
}

TEST_F(Satisfaction, ANuclearPlantsRangeAndTheCityHallsFloor) {
    home.GuihuaSpecialEffectList->emplace_back("NuclearPowSta");
    satisfaction.Update(home);
    EXPECT_EQ(home.MayorScore, 0);
    EXPECT_EQ(home.MinSatisfaction, "NuclearSafe");
    // Scoring a tile also writes to the city: one home within the plant's range is enough to set
    // this flag.
    EXPECT_TRUE(g.City().HaveRadiation);

    home.GuihuaSpecialEffectList->clear();
    home.GuihuaSpecialEffectList->emplace_back("Gov");
    g.City().NowCityLevel = 5;
    g.City().AverageMayorScore = 50;
    Employed(12.5f);
    satisfaction.Update(home);
    EXPECT_EQ(home.MinSatisfactionRate, 12.5f);
    // City level 5 gives a floor of 30 + 5 = 35. It lifts the mayor score alone; the lowest rate
    // stays at 12.5, and the happiness loss below is worked out from the unprotected 12, giving
    // -2.9 and not the -1.75 that 35 would give.
    EXPECT_EQ(home.MayorScore, 35);
    EXPECT_FLOAT_EQ(home.HappinessBaseChange, -((50 - 12) / 20.0f + 1));
}

TEST_F(Satisfaction, OnlyZonesAndIncomeBuildingsAreScored) {
    struct Case {
        const char* type;
        bool valid;
    };
    for (const Case& c : {Case{"Res", true}, Case{"Office", true}, Case{"SmallBank", true}, Case{"Police", false}, Case{"none", false}}) {
        state::TileData tile;
        tile.BlockType = c.type;
        tile.SafetyNeed = tile.FireControlNeed = tile.MedicalNeed = tile.ParkNeed = tile.TrafficNeed = 3;
        // The check has a side effect, so it must run before the next line: a tile it turns down
        // has its needs cleared, here TrafficNeed from 3 to 0.
        EXPECT_EQ(SatisfactionManager::IsValidTile(tile), c.valid) << c.type;
        EXPECT_EQ(tile.TrafficNeed, c.valid ? 3 : 0) << c.type;
    }
}

TEST(GovRules, TheCityHallsImageLevelAndFloorFollowTheCityLevel) {
    state::GameData city;
    // The image is the level less one, held between 0 and 9, so levels 0 and 1 share image 0 and
    // levels 10 and 11 share image 9. The floor has no such cap and reaches 41 at level 11.
    for (auto [level, image] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 1}, std::pair{10, 9}, std::pair{11, 9}}) {
        city.NowCityLevel = level;
        EXPECT_EQ(GovManager::TextureLevel(city, -1), image) << level;
        EXPECT_EQ(GovManager::MinSatisfactionProtect(city), static_cast<float>(level) + 30);
    }
    // The city is still at level 11 here, so the 2 comes from the level passed in; -1 above means
    // to use the city's own.
    EXPECT_EQ(GovManager::TextureLevel(city, 3), 2);
}

}  // namespace
}  // namespace veltrane::simulation::testing
