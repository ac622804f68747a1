/*
 * Builds small cities on a CityRig, runs the demand calculation over them and compares the city's
 * totals with worked figures. A test first sets tiles, loans or hooks, then calls DemandPass, and
 * reads GameData or the tiles afterwards, since the figures exist only once the whole pass has
 * run. The pass keeps a fixed order: an opening step, one update per valid tile, and a closing
 * step. Tiles are tied to each other by ID, so a workplace's record names the home tiles whose
 * education it draws on.
 */
#include "city_rig.h"
#include "simulation/growth_hooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

// One demand pass over the rig's city.
void DemandPass(CityRig& rig) {
    DemandManager& demand = rig.context.Get<DemandManager>();
    state::GameData& city = rig.City();
    // UpdateInit has to come before the tile loop and UpdateCal after it: the city figures that
    // the tests read are complete only when each valid tile has gone through Update.
    demand.UpdateInit(rig.context, city);
    for (const state::Ref<state::TileData>& tile : *city.mapData->TileDataList) {
        if (DemandManager::IsValidTile(*tile)) demand.Update(rig.context, city, tile, true);
    }
    demand.UpdateCal(rig.context, city);
}

TEST(Demand, ACityWithoutBuildingsCostsOnlyItsProgrammes) {
    CityRig rig;
    state::GameData& city = rig.City();
    // With research running and the lab at level 2, the hook below prices the month at 500 * 2 =
    // 1000.
    city.PauseResearch = false;
    city.ResearchLabLevel = 2;
    rig.Hooks().ResearchManager.ResearchCostCheck = [](int32_t level) { return 500.0f * static_cast<float>(level); };
    // Only loans with IsLoan set are repaid, so the total is 100 + 5 = 105 and the 70 is left out.
    for (const auto& [taken, payment] : std::vector<std::pair<bool, float>>{{true, 100}, {false, 70}, {true, 5}}) {
        auto loan = std::make_shared<state::LoanData>();
        loan->IsLoan = taken;
        loan->MonthlyRepaymentNum = payment;
        city.LoanDataList->push_back(loan);
    }
    city.TotalImportCost = 30;
    city.AutoUpgradeDensity = true;
    rig.Hooks().OfficerWindowClass.Salary = [] { return 200000.0f; };
    DemandPass(rig);
    EXPECT_EQ(city.mapData->HaveBuildTileCount, 0);
    EXPECT_EQ(city.TotalCost, 1000 + 105 + 30 + 200000);
    EXPECT_EQ(city.TotalResearchCost, 1000);
    EXPECT_EQ(city.TotalLoanCost, 105);
    EXPECT_EQ(city.TotalOfficerCost, 200000);
    // There are no workers or residents to average over, so the averages must come out as 0. A
    // division of zero by zero would give NaN, which fails these comparisons.
    EXPECT_EQ(city.LaborEduLevel, 0);
    EXPECT_EQ(city.CitizenEduLevel, 0);
    EXPECT_EQ(city.TotalWorkRate, 0);
    EXPECT_EQ(city.AverageMayorScore, 0);
}

TEST(Demand, WorkedFiguresOfOneTile) {
    // Each case changes a new rig in setUp, and figure picks one number from the city after the
    // pass. The comparison is exact, so the expected values are what is left after any rounding in
    // the calculation.
    struct Case {
        std::string what;
        std::function<void(CityRig&)> setUp;
        std::function<float(const state::GameData&)> figure;
        float expected;
    };
    const std::vector<Case> cases{
        {"101 low-wealth residents want 30 of commerce",
         [](CityRig& r) { r.Place(100, "Res", "Low").PopulationStatic = 101; },
         [](const state::GameData& c) { return c.TotalLowComDemand; }, 30},
        {"mid commerce of 100 with labour education 12: low office demand",
         [](CityRig& r) {
             state::TileData& shop = r.Place(100, "Com", "Mid");
             // The shop's workers all live on tile 200, so its labour education is that tile's 12.
             shop.LocalCom = 100;
             (*shop.ComeForWorkRecord)[200] = 10;
             r.Tile(200).EduLevel = 12;
         },
         [](const state::GameData& c) { return c.TotalLowOfficeDemand; }, 20},
        {"mid commerce of 100 with labour education 12: mid office demand",
         [](CityRig& r) {
             state::TileData& shop = r.Place(100, "Com", "Mid");
             shop.LocalCom = 100;
             (*shop.ComeForWorkRecord)[200] = 10;
             r.Tile(200).EduLevel = 12;
         },
         [](const state::GameData& c) { return c.TotalMidOfficeDemand; }, 15},
        {"mid commerce with labour education 3.9: no office demand",
         [](CityRig& r) {
             // This is the same shop as above with education just under 4. Low and mid demand are
             // added so that one zero checks both.
             state::TileData& shop = r.Place(100, "Com", "Mid");
             shop.LocalCom = 100;
             (*shop.ComeForWorkRecord)[200] = 10;
             r.Tile(200).EduLevel = 3.9f;
         },
         [](const state::GameData& c) { return c.TotalLowOfficeDemand + c.TotalMidOfficeDemand; }, 0},
        {"high industry of 40 with labour education 14: low, mid and high office demand",
         [](CityRig& r) {
             // Three results are packed into one number: low 6, mid 4 and high 3 give 6 * 10000 +
             // 4 * 100 + 3 = 60403.
             state::TileData& works = r.Place(100, "Man", "High");
             works.LocalGood = 40;
             (*works.ComeForWorkRecord)[200] = 10;
             r.Tile(200).EduLevel = 14;
         },
         [](const state::GameData& c) {
             return c.TotalLowOfficeDemand * 10000 + c.TotalMidOfficeDemand * 100 + c.TotalHighOfficeDemand;
         },
         60403},
        {"120 low jobs for 150.7 low workers",
         [](CityRig& r) {
             // Jobs less workers is 120 - 150.7 = -30.7. The expected -60 is twice -30, so the
             // fraction goes before the doubling; doubling first would give -61.4.
             r.Place(100, "Com", "Low").LowWork = 120;
             r.City().mapData->LowWorkPopulation = 150.7f;
         },
         [](const state::GameData& c) { return c.LowPopAttr; }, -60},
        {"labour education of a workplace from its workers' homes",
         [](CityRig& r) {
             // The mean is weighted by the number of workers: (10 * 10 + 30 * 14) / 40 = 13. A
             // plain mean of the two homes would be 12.
             state::TileData& shop = r.Place(100, "Com", "Low");
             (*shop.ComeForWorkRecord)[200] = 10;
             (*shop.ComeForWorkRecord)[201] = 30;
             r.Tile(200).EduLevel = 10;
             r.Tile(201).EduLevel = 14;
         },
         [](const state::GameData& c) { return c.LaborEduLevel; }, 13},
        {"goods wanted by low commerce of 51",
         [](CityRig& r) { r.Place(100, "Com", "Low").LocalCom = 51; },
         [](const state::GameData& c) { return c.TotalGoodsDemandUnMet; }, 25},
        {"the research lab's upkeep is the research cost",
         [](CityRig& r) { r.Place(100, "ResearchLab"); },
         [](const state::GameData& c) { return c.TotalBlockMaintence + c.TotalEduCost; }, 0},
        {"a police station's upkeep is public service",
         [](CityRig& r) { r.Place(100, "Police"); },
         [](const state::GameData& c) { return c.TotalPublicServiceCost * 10 + c.TotalBlockMaintence; }, 11000},
        {"the mayor score is weighed by progress and cut to a whole number",
         [](CityRig& r) {
             // Residents are the weights here: (100 * 80 + 200 * 71) / 300 = 74, where a plain
             // mean would be 75.5.
             state::TileData& a = r.Place(100, "Res", "Low");
             a.PopulationStatic = 100;
             a.MayorScore = 80;
             state::TileData& b = r.Place(300, "Res", "Low");
             b.PopulationStatic = 200;
             b.MayorScore = 71;
         },
         [](const state::GameData& c) { return c.AverageMayorScore; }, 74},
        {"a diamond tower raises the high office demand by a quarter",
         [](CityRig& r) {
             // The expected 10 is 8 raised by a quarter.
             r.Place(300, "DiamondTower");
             state::TileData& works = r.Place(100, "Man", "High");
             works.LocalGood = 100;
             (*works.ComeForWorkRecord)[200] = 10;
             r.Tile(200).EduLevel = 14;
         },
         [](const state::GameData& c) { return c.TotalHighOfficeDemandUnmet; }, 10},
    };
    for (const Case& c : cases) {
        CityRig rig;
        // Upkeep is fixed at 1000 a tile. The police case therefore packs 1000 * 10 + 1000 =
        // 11000, as its upkeep counts both as public service and as block maintenance, while the
        // research lab's appears in neither of the sums it reads.
        rig.context.Get<GrowthHooks>().GetMaintainCostByTile = [](const state::TileData&) { return 1000.0f; };
        c.setUp(rig);
        DemandPass(rig);
        EXPECT_EQ(c.figure(rig.City()), c.expected) << c.what;
    }
}

TEST(Demand, AMiddleSchoolAtTheMapEdgeHasItsRangeRecomputedEveryPass) {
    CityRig rig;
    state::TileData& school = rig.Place(0, "MiddleSchool");
    for (int pass = 0; pass < 3; ++pass) {
        // The reach is put back to a single tile before each pass, so a larger size can only come
        // from a recompute in that same pass. Recomputing once and keeping the result would not be
        // enough.
        school.CanReachTilesID->assign({0});
        DemandPass(rig);
        EXPECT_GT(school.CanReachTilesID->size(), 1u);
        EXPECT_LT(school.CanReachTilesID->size(), 61u);
    }
}

TEST(Demand, AHomeWithoutItsReachIsQueuedForOne) {
    CityRig rig;
    rig.Place(100, "Res", "Low");
    state::TileData& planned = rig.Place(300, "Res", "Low");
    // A blueprint is not queued for a reach, yet it still counts among the built tiles, hence the
    // 2 below.
    planned.IsBlueprint = true;
    DemandPass(rig);
    EXPECT_TRUE(rig.City().WaitForCheckCanReachTileID_Hash->contains(100));
    EXPECT_FALSE(rig.City().WaitForCheckCanReachTileID_Hash->contains(300));
    EXPECT_EQ(rig.context.Get<DemandManager>().BuiltTile().size(), 2u);
}

}  // namespace
}  // namespace veltrane::simulation::testing
