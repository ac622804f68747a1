/*
 * Runs a small town through whole simulated days and checks what becomes of it. Found turns a text
 * picture into a built town, a GrowthRun drives the passes over it day by day, and ExpectSound
 * looks for broken figures and one-sided flows. Content turns a finished city into save bytes, so
 * that two runs can be compared exactly. A city must be founded or loaded before its GrowthRun is
 * built, because that constructor already makes a demand pass over it.
 */
#include "growth_fixture.h"
#include "growth_run.h"
#include "simulation/growth_figures.h"
#include "state/save_codec.h"
#include "tables/block_static_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

// Rows count upwards: the last string is y = 0 and the first is y = 5. The cells at (3, 1), (5,
// 1), (5, 4) and (5, 3) have to stay empty, since Found puts its buildings there.
const std::vector<std::string> kTown{
    "..............",
    ".RRRR.RRRR.RR.",
    ".RRRR.RRRR.RR.",
    ".CCII.CCOO.CI.",
    ".G............",
    "..............",
};

// The town as it stands on its first day: zones placed and built, a city hall, a wind farm, a
// water plant, a primary and a middle school, with their effects on the tiles around them.
void Found(GrowthFixture& g) {
    for (size_t i = 0; i < g.f.grid->TileCount(); ++i) {
        state::TileData& tile = g.f.grid->Tile(i);
        if (tables::BlockStaticData::IsFuncArea(tile.BlockType.view())) {
            tile.WealthLevel = "Low";
            tile.NowLevel = tile.MaxLevel = 1;
            tile.BlockLimit = 500;
        }
    }
    // Only the type is set here, so the four buildings must be placed before RegisterBlockTypes,
    // which skips tiles of type "none", and before the loop below, which picks the schools by
    // their type.
    const auto place = [&](int32_t x, int32_t y, const char* type) { g.At(x, y).BlockType = type; };
    place(3, 1, "WindPowerStation");
    place(5, 1, "WaterPlant");
    place(5, 4, "PrimarySchool");
    place(5, 3, "MiddleSchool");
    g.RegisterBlockTypes();
    for (size_t i = 0; i < g.f.grid->TileCount(); ++i) {
        state::TileData& tile = g.f.grid->Tile(i);
        g.f.paths->CalCanReachTile(tile, false);
        // The city hall spreads its effect over 3 rings and a school over the range in its table
        // entry. Other tiles keep 0 and are skipped, the wind farm and the water plant among them.
        int32_t rings = tile.BlockType == "Gov" ? 3 : 0;
        const std::vector<std::string_view>& schools = g.context.Get<tables::BlockRegistry>().EduBuildingList;
        if (tables::BlockStaticData::Contains(schools, tile.BlockType.view())) {
            rings = tables::BlockStaticData::FindBigBuildingData(tile.BlockType.view()).Int32("EffectRange");
        }
        if (rings == 0) continue;
        for (const int32_t id : g.f.ranges.ReturnGivenIDRangeID(tile.ID, rings)) g.ById(id).AddEffectList(tile.BlockType.view(), 1);
    }
}

// Every figure a month report shows that cannot be negative, and every tile figure the passes
// write, is a number and not below 0; the flows stand on both sides.
void ExpectSound(GrowthFixture& g, int day) {
    const GrowthFigures figures = FiguresOf(g.City());
    for (const float value : {figures.population, figures.jobs, figures.workers, figures.unemployed, figures.electricity.supply,
                              figures.electricity.use, figures.water.supply, figures.water.use, figures.students, figures.satisfaction}) {
        // The finite check is needed beside the comparison: NaN fails value >= 0 by itself, but
        // infinity would pass it. A failed ASSERT leaves only this function, so the caller has to
        // ask for a fatal failure itself.
        ASSERT_TRUE(std::isfinite(value) && value >= 0) << "day " << day << ": " << value;
    }
    // Demands may be negative when there is more than the city wants, so they are only required to
    // be finite.
    for (const float value : {figures.residentialDemand.low, figures.commercialDemand.low, figures.goodsDemand, figures.officeDemand.low}) {
        ASSERT_TRUE(std::isfinite(value)) << "day " << day;
    }
    for (size_t i = 0; i < g.f.grid->TileCount(); ++i) {
        state::TileData& t = g.f.grid->Tile(i);
        for (const float value :
             {t.PopulationStatic, t.WorkAgePopulation, t.OutForWork, t.WorkGap, t.LowWork, t.MidWork, t.HighWork, t.ComeForLowWork,
              t.LowWorkRest, t.LocalCom, t.ComeForCom, t.ComServiceRest, t.ComServiceGap, t.OutForCom, t.LocalComDemand, t.LocalGood,
              t.OutputGoods, t.GoodsGap, t.GoodDemand_MeetByLocal, t.LocalOffice, t.PrimarySchoolRest, t.PrimarySchoolGap,
              t.ComeForPrimarySchool, t.OutForPrimarySchool, t.MiddleSchoolRest, t.OutForMiddleSchool, t.StudentRate, t.EduLevel,
              t.Happiness, t.MayorScore, t.WorkRate, t.LaborEduLevel, t.BuildingPowerConsume}) {
            ASSERT_TRUE(std::isfinite(value) && value >= 0) << "day " << day << " tile " << t.ID << ": " << value;
        }
        for (const state::FlowRecord* record : t.GetAllRecordList()) {
            for (const auto& [id, amount] : record->Get()) {
                ASSERT_TRUE(std::isfinite(amount) && amount >= 0) << "day " << day << " tile " << t.ID;
            }
        }
    }
    ASSERT_TRUE(Paired(*g.f.grid)) << "day " << day;
}

// The city's save content, made comparable across runs.
std::vector<uint8_t> Content(state::GameData& city) {
    // The date is overwritten in the city passed in, not in a copy, so it cannot make two contents
    // differ.
    city.SaveDate = state::DateTime{};
    const state::ByteBuffer bytes = state::EncodeCity(city);
    return std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size());
}

TEST(GrowthRun, ATownGrowsForFiveYearsAndNoFigureIsEverNaNOrNegative) {
    GrowthFixture g{kTown};
    Found(g);
    // The run keeps a reference to g.world, so the fixture is declared first and outlives it.
    GrowthRun run(g.world);
    EXPECT_EQ(FiguresOf(g.City()).population, 0);
    std::vector<GrowthFigures> months;
    for (int day = 1; day <= 5 * 365; ++day) {
        run.Day();
        // 1825 days give 60 checks, the last on day 1800. The growth checks after the loop
        // therefore compare day 30 with day 1800.
        if (day % 30 == 0) {
            ExpectSound(g, day);
            if (::testing::Test::HasFatalFailure()) return;
            months.push_back(FiguresOf(g.City()));
        }
    }
    ASSERT_FALSE(months.empty());
    EXPECT_GT(months.front().population, 0);
    EXPECT_GT(months.back().population, months.front().population);
    EXPECT_GT(months.back().jobs, 0);
    EXPECT_GT(months.back().workers, 0);
    EXPECT_GT(months.back().students, 0);
    EXPECT_GT(months.back().electricity.use, 0);
    EXPECT_LE(months.back().electricity.use, months.back().electricity.supply);
    EXPECT_GT(g.City().GetTotalProduce("Water"), 0);
}

// Both runs start from fresh fixtures, and the comparison covers the whole encoded city, so a
// result that depends on anything but the starting town shows up as a difference.
TEST(GrowthRun, TheSameTownRunTwiceEndsTheSame) {
    std::vector<std::vector<uint8_t>> ends;
    for (int run = 0; run < 2; ++run) {
        GrowthFixture g{kTown};
        Found(g);
        GrowthRun days(g.world);
        for (int day = 0; day < 240; ++day) days.Day();
        ends.push_back(Content(g.City()));
    }
    EXPECT_EQ(ends[0], ends[1]);
}

TEST(GrowthRun, ATownSavedAtAMonthEndAndResumedEndsAsOneRunStraightThrough) {
    constexpr int kDays = 240;
    GrowthFixture straight{kTown};
    Found(straight);
    GrowthRun through(straight.world);
    for (int day = 0; day < kDays; ++day) through.Day();
    const std::vector<uint8_t> expected = Content(straight.City());

    // Days 30 and 90 are multiples of 30, and the others lie one or two days away from one, so the
    // save is taken on both sides of the monthly work as well as on it.
    for (const int saveDay : {30, 31, 59, 90, 121, 151, 181, 212}) {
        GrowthFixture first{kTown};
        Found(first);
        GrowthRun before(first.world);
        for (int day = 0; day < saveDay; ++day) before.Day();
        const state::Decoded<state::GameData> saved = state::DecodeCity(Content(first.City()));
        ASSERT_TRUE(saved) << saved.error;
        // The resumed fixture has a context of its own, so what the passes had kept in the first
        // one is gone and must follow from the saved city. Found is not called again, because the
        // effects and buildings have to come from the save.
        GrowthFixture resumed{*saved.record, kTown};
        GrowthRun after(resumed.world);
        // The remaining days bring the total to 240 again: a save on day 30 is followed by 210
        // days.
        for (int day = saveDay; day < kDays; ++day) after.Day();
        EXPECT_EQ(Content(resumed.City()), expected) << "saved on day " << saveDay;
    }
}

}  // namespace
}  // namespace veltrane::simulation::testing
