#include "bench_city.h"
#include "construction/range_manager.h"
#include "construction/tile_commands.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace veltrane;

// The benchmark city on System_Map7 (bench_city.h), as its builder leaves it.
std::unique_ptr<startup::HeadlessCityRun> BenchmarkCity() {
    bench::BenchCityBuild made = bench::BuildBenchCity(bench::BenchMapOfSize(4));
    if (!made.refused.empty()) throw std::runtime_error(made.refused.front());
    return std::move(made.run);
}

// A police station placed on an empty tile of the benchmark city in its game scene, with everything
// its completion triggers: the clearing before it, the payment, its set-up, traffic need,
// districts, building effects, reach, tasks and the first-build record. The demolition that
// makes the tile empty again is not timed.
void BM_PlaceBuildingOnBenchmarkCity(benchmark::State& state) {
    const auto city = BenchmarkCity();
    // The city is zoned throughout: the last home of the tile list makes room, untimed.
    int32_t tile = -1;
    for (const auto& t : *city->City().mapData->TileDataList) {
        if (t->TerrainType == "Plain" && t->BlockType == "Res" && t->ResourceType == "None") tile = t->ID;
    }
    auto clear = construction::DemolishCommand(tile);
    if (game::RunCommand(city->Context(), *clear).Refused()) state.SkipWithError("the home could not be cleared");
    for (auto _ : state) {
        auto place = construction::BuildCommand(tile, "Police");
        if (game::RunCommand(city->Context(), *place).Refused()) state.SkipWithError("the placement was refused");
        state.PauseTiming();
        auto demolish = construction::DemolishCommand(tile);
        game::RunCommand(city->Context(), *demolish);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceBuildingOnBenchmarkCity)->Unit(benchmark::kMicrosecond);

// Every district of the benchmark city found again, nothing having changed.
void BM_RangeManagerUpdateOnBenchmarkCity(benchmark::State& state) {
    const auto city = BenchmarkCity();
    construction::Worksite site = *construction::Worksite::Open(city->Context());
    construction::RangeManager::Update(site);
    for (auto _ : state) construction::RangeManager::Update(site);
    state.counters["districts"] = static_cast<double>(city->City().GeneratedRangeList->size());
}
BENCHMARK(BM_RangeManagerUpdateOnBenchmarkCity)->Unit(benchmark::kMicrosecond);

// The worst case: System_Map7's land every tile a district member, in stripes of the fifteen
// kinds' necessary tiles, so that the whole map is searched and claimed on every run.
void BM_RangeManagerUpdateOnAFullMap(benchmark::State& state) {
    const auto city = BenchmarkCity();
    const auto kinds = construction::RangeManager::Kinds();
    for (const auto& tile : *city->City().mapData->TileDataList) {
        if (!tile->IsLand() || tile->BlockType == "Gov") continue;
        const auto& kind = kinds[static_cast<std::size_t>(tile->CorX + 100) / 3 % kinds.size()];
        const std::string_view key = kind.necessary;
        tile->BlockType = std::string(key);
        for (const std::string_view base : {"Res", "Com", "Office"}) {
            for (const std::string_view wealth : {"Low", "Mid", "High"}) {
                if (key == std::string(wealth) + std::string(base)) {
                    tile->BlockType = std::string(base);
                    tile->WealthLevel = std::string(wealth);
                }
            }
        }
        tile->PopulationStatic = tile->LocalCom = tile->LocalOffice = 10;
    }
    construction::Worksite site = *construction::Worksite::Open(city->Context());
    construction::RangeManager::Update(site);
    for (auto _ : state) construction::RangeManager::Update(site);
    state.counters["districts"] = static_cast<double>(city->City().GeneratedRangeList->size());
}
BENCHMARK(BM_RangeManagerUpdateOnAFullMap)->Unit(benchmark::kMicrosecond);

}  // namespace
