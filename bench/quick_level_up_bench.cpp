#include "bench_city.h"
#include "windows/quick_level_up_window.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace veltrane;

// The quick level-up tool's marking pass over the benchmark city of size 4 (bench_city.h on
// System_Map7), every zone's demand raised.
void BM_QuickLevelUpMarksOnBenchmarkCity(benchmark::State& state) {
    bench::BenchCityBuild made = bench::BuildBenchCity(bench::BenchMapOfSize(4));
    if (!made.refused.empty()) throw std::runtime_error(made.refused.front());
    game::GameContext& context = made.run->Context();
    state::GameData& city = made.run->City();
    for (float* demand : {&city.LowPopAttr, &city.MidPopAttr, &city.HighPopAttr, &city.LowComDemand, &city.MidComDemand,
                          &city.HighComDemand, &city.TotalLowOfficeDemandUnmet, &city.TotalMidOfficeDemandUnmet,
                          &city.TotalHighOfficeDemandUnmet, &city.TotalGoodsDemandUnMet}) {
        *demand = 1e9f;
    }
    // Every zone content too, so that each one whose residents or business fill its density is marked.
    for (const auto& tile : *city.mapData->TileDataList) tile->Happiness = 100;
    size_t marked = 0;
    for (auto _ : state) {
        const std::vector<int32_t> marks = windows::QuickLevelUpMarks(context, *city.mapData);
        marked = marks.size();
        benchmark::DoNotOptimize(marks);
    }
    state.counters["marked"] = static_cast<double>(marked);
}
BENCHMARK(BM_QuickLevelUpMarksOnBenchmarkCity)->Unit(benchmark::kMicrosecond);

}  // namespace
