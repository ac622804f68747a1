#include "../../bench/bench_city.h"
#include "construction/tile_commands.h"
#include "simulation/density_manager.h"
#include "tables/block_static_data.h"
#include "windows/quick_level_up_window.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace veltrane;

// Over a city where every zone has demand, the money suffices and nothing was raised today, the
// quick level-up marks exactly the tiles whose raise the command would carry out.
TEST(QuickLevelUp, MarksExactlyTheTilesWhoseRaiseWouldSucceed) {
    bench::BenchCityBuild made = bench::BuildBenchCity(bench::BenchMapOfSize(2));
    ASSERT_TRUE(made.refused.empty()) << made.refused.front();
    game::GameContext& context = made.run->Context();
    state::GameData& city = made.run->City();
    for (float* demand : {&city.LowPopAttr, &city.MidPopAttr, &city.HighPopAttr, &city.LowComDemand, &city.MidComDemand,
                          &city.HighComDemand, &city.TotalLowOfficeDemandUnmet, &city.TotalMidOfficeDemandUnmet,
                          &city.TotalHighOfficeDemandUnmet, &city.TotalGoodsDemandUnMet}) {
        *demand = 1e9f;
    }
    context.Get<simulation::DensityManager>().UpgradedTiles.clear();
    // Every zone content, and every third one a level below the density its residents or
    // business fill, so that some meet the conditions of a raise and others do not.
    int32_t zones = 0;
    for (const auto& tile : *city.mapData->TileDataList) {
        if (!tables::BlockStaticData::IsFuncArea(tile->BlockType.view())) continue;
        tile->Happiness = 100;
        if (tile->NowLevel > 1 && zones++ % 3 == 0) {
            tile->NowLevel -= 1;
            tile->MaxLevel = tile->NowLevel;
        }
    }
    const std::vector<int32_t> marks = windows::QuickLevelUpMarks(context, *city.mapData);
    int32_t raisable = 0;
    for (const auto& tile : *city.mapData->TileDataList) {
        const game::CommandQuote quote = game::QuoteCommand(context, *construction::RaiseDensityCommand(tile->ID));
        ASSERT_LE(quote.cost, city.Money);
        const bool succeeds = !quote.refusal;
        raisable += succeeds;
        const bool marked = std::find(marks.begin(), marks.end(), tile->ID) != marks.end();
        EXPECT_EQ(marked, succeeds) << "tile " << tile->ID << " " << tile->BlockType.str() << ": "
                                    << (quote.refusal ? quote.refusal->detail : "raised");
    }
    EXPECT_GT(raisable, 0);
    EXPECT_LT(raisable, zones);
}

}  // namespace
