/*
 * Runs a newly founded town through five simulated years and checks its figures at each month's
 * end. The test hangs a callback on the clock's day hook before the run is built; the callback
 * lets other days pass, puts a month-end city through the soundness check and then appends its
 * figures to a list. Once the run has stopped, the growth expectations compare entries of that
 * list, so its length is asserted before an index is used.
 */
#include "economy/money_tool.h"
#include "map/tile_record_tool.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/growth_figures.h"
#include "startup/headless_city_run.h"
#include "state/save_codec.h"
#include "support/starter_town.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

// Every figure of a month that cannot be negative, and every tile figure the passes write, is a
// number and not below 0; every flow stands on both of its tiles.
void ExpectSound(game::GameContext& context, const state::GameData& city) {
    const simulation::GrowthFigures figures = simulation::FiguresOf(city);
    const float date = city.Date;
    for (const float value : {figures.population, figures.jobs, figures.workers, figures.unemployed, figures.electricity.supply,
                              figures.electricity.use, figures.water.supply, figures.water.use, figures.students,
                              figures.satisfaction, figures.gdp, city.TotalIncome, city.TotalCost, city.CityDevPoint}) {
        // NaN fails the comparison by itself, but positive infinity would pass it, so both halves
        // of the condition are needed.
        ASSERT_TRUE(std::isfinite(value) && value >= 0) << "date " << date << ": " << value;
    }
    // Demand, balance and money may drop below zero, as when costs exceed income, so these are
    // held to being finite and no more.
    for (const float value : {figures.residentialDemand.low, figures.commercialDemand.low, figures.goodsDemand,
                              figures.officeDemand.low, city.Balance, city.Money}) {
        ASSERT_TRUE(std::isfinite(value)) << "date " << date;
    }
    const map::CityMap& grid = simulation::CityServices::Of(context).Grid();
    for (size_t i = 0; i < grid.TileCount(); ++i) {
        state::TileData& t = grid.Tile(i);
        for (const float value :
             {t.PopulationStatic, t.WorkAgePopulation, t.OutForWork, t.WorkGap, t.LowWork, t.MidWork, t.HighWork, t.ComeForLowWork,
              t.LocalCom, t.ComeForCom, t.OutForCom, t.LocalComDemand, t.LocalGood, t.OutputGoods, t.LocalOffice, t.OutForPrimarySchool,
              t.OutForMiddleSchool, t.EduLevel, t.Happiness, t.MayorScore, t.WorkRate, t.LaborEduLevel, t.LandPrice, t.Pollution,
              t.RealIncome, t.GDP}) {
            ASSERT_TRUE(std::isfinite(value) && value >= 0) << "date " << date << " tile " << t.ID << ": " << value;
        }
        const auto records = t.GetAllRecordList();
        for (size_t r = 0; r < records.size(); ++r) {
            for (const auto& [id, amount] : records[r]->Get()) {
                ASSERT_TRUE(std::isfinite(amount) && amount >= 0) << "date " << date << " tile " << t.ID;
                state::TileData* other = grid.TileById(id);
                ASSERT_TRUE(other) << "tile " << t.ID << " names " << id;
                // PairedRecord(r) gives the index under which the other tile keeps the same flow.
                // If list r of tile 7 holds 3 for tile 9, the paired list of tile 9 must hold
                // exactly 3 under ID 7; a missing entry comes back as null and fails as well.
                const float* twin = other->GetAllRecordList()[map::PairedRecord(r)]->Get().find(t.ID);
                ASSERT_TRUE(twin && *twin == amount) << "date " << date << ": a flow of tile " << t.ID << " stands on one side";
            }
        }
    }
}

TEST(CityGrowth, ANewTownGrowsForFiveYearsAndNoFigureIsEverNaNOrNegative) {
    const testing::StarterTown town = testing::MakeStarterTown();
    HeadlessCityRun run(town.city, true);
    std::vector<simulation::GrowthFigures> months;
    run.EveryContext([&](game::GameContext& context) {
        context.Get<simulation::ClockHooks>().DayEnded = [&](const simulation::DayStep& day) {
            if (!day.overMonth) return;
            ExpectSound(run.Context(), run.City());
            months.push_back(simulation::FiguresOf(run.City()));
        };
    });
    ASSERT_FALSE(run.Build());
    EXPECT_EQ(testing::FoundStarterTown(run, town), std::vector<std::string>{});
    // Nobody lives here before the clock has run, so the residents counted later came during the
    // run.
    EXPECT_EQ(simulation::FiguresOf(run.City()).population, 0);
    ASSERT_TRUE(run.RunUntil(5 * 365 + 1));
    // A failed ASSERT inside ExpectSound leaves that function and not this test, so the failures
    // of the whole run are asked for here before the months are compared.
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_EQ(months.size(), 59u);
    // The town fills its first jobs within a month, grows with the jobs its shops, works and
    // offices make, and keeps what it has.
    EXPECT_GT(months.front().population, 0);
    // Index 12 is the thirteenth month's end, a full year after the first one.
    EXPECT_GT(months[12].population, months.front().population);
    EXPECT_GE(months.back().population, months[12].population);
    EXPECT_GT(months[12].jobs, months.front().jobs);
    EXPECT_GT(months[12].workers, months.front().workers);
    EXPECT_LE(months.back().workers, months.back().jobs);
    EXPECT_GT(months.back().students, 0);
    EXPECT_GT(months.back().electricity.use, 0);
    EXPECT_LE(months.back().electricity.use, months.back().electricity.supply);
    EXPECT_GT(months.back().gdp, 0);
}

}  // namespace
}  // namespace veltrane::startup
