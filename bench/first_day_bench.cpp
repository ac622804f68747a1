#include "headless_months.h"
#include "startup/headless_city_run.h"
#include "state/save_codec.h"
#include "worst_case_city.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace veltrane;

// The worst-case city (worst_case_city.h) opened in the headless game scene and played through
// its first day: the heaviest frame after the scene is built, where the first demand pass sees
// every zone change its level at once and the education pass unlinks every home. Timed on the
// wall clock, since the education pass sweeps the schools' records on worker threads.
void BM_WorstCaseCityFirstDay(benchmark::State& state) {
    const state::ByteBuffer content = state::EncodeCity(*bench::WorstCaseCity());
    double heaviest = 0;
    double build = 0;
    for (auto _ : state) {
        state::Decoded<state::GameData> city = state::DecodeCity(content.view());
        if (!city) throw std::runtime_error(city.error);
        startup::HeadlessCityRun run(std::move(*city.record));
        const double start = bench::WallMilliseconds();
        if (auto failure = run.Build()) throw std::runtime_error(failure->second);
        double last = bench::WallMilliseconds();
        build = std::max(build, last - start);
        if (!run.RunUntil(run.City().Date + 1, [&] {
                const double now = bench::WallMilliseconds();
                heaviest = std::max(heaviest, now - last);
                last = now;
            })) {
            throw std::runtime_error("the first day did not end");
        }
    }
    state.counters["heaviest_frame_ms"] = heaviest;
    state.counters["scene_build_ms"] = build;
}
BENCHMARK(BM_WorstCaseCityFirstDay)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
