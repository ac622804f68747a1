#include "bench_city.h"
#include "windows/warnings.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace veltrane;

// The warning button's pass on the benchmark city of size 4 (bench_city.h on System_Map7): the
// warnings found again, and the button's and the window's texts composed from them.
void BM_WarningRebuildOnBenchmarkCity(benchmark::State& state) {
    bench::BenchCityBuild made = bench::BuildBenchCity(bench::BenchMapOfSize(4));
    if (!made.refused.empty()) throw std::runtime_error(made.refused.front());
    game::GameContext& context = made.run->Context();
    size_t shown = 0;
    for (auto _ : state) {
        const std::vector<std::string>& warnings = windows::RebuildWarnings(context);
        benchmark::DoNotOptimize(windows::WarningButton(context, warnings));
        const std::vector<windows::WarningLine> lines = windows::WarningWindowLines(context, warnings);
        shown = lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(shown);
}
BENCHMARK(BM_WarningRebuildOnBenchmarkCity)->Unit(benchmark::kMicrosecond);

}  // namespace
