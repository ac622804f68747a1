#include "construction/construction_verbs.h"
#include "construction/range_manager.h"
#include "construction/tile_commands.h"
#include "scripted_city.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace veltrane;

// The benchmark city of bench/system_map7_city.txt, its shops open, on a city of the top level
// with money to spare.
std::unique_ptr<scripted::ScriptedCity> BenchmarkCity() {
    std::string error;
    auto city = scripted::ScriptedCity::OnSystemMap("System_Map7", error);
    if (!city) throw std::runtime_error(error);
    state::CommandVerbs verbs;
    construction::RegisterConstructionVerbs(verbs);
    const std::vector<std::string> problems = city->RunCommandFile(std::string(VELTRANE_SOURCE_DIR) + "/bench/system_map7_city.txt", verbs);
    if (!problems.empty()) throw std::runtime_error(problems.front());
    for (const auto& tile : *city->City().mapData->TileDataList) {
        if (tile->BlockType == "Com") tile->LocalCom = 10;
        if (tile->BlockType == "Res") tile->PopulationStatic = 10;
    }
    city->City().NowCityLevel = 11;
    city->City().Money = 1e12f;
    return city;
}

// A police station placed on an empty tile of the benchmark city in its game scene, with everything
// its completion triggers: the clearing before it, the payment, its set-up, traffic need,
// districts, building effects, reach, tasks and the first-build record. The demolition that
// makes the tile empty again is not timed.
void BM_PlaceBuildingOnBenchmarkCity(benchmark::State& state) {
    const auto city = BenchmarkCity();
    int32_t tile = -1;
    for (const auto& t : *city->City().mapData->TileDataList) {
        if (t->TerrainType == "Plain" && t->BlockType == "none" && t->ResourceType == "None") tile = t->ID;
    }
    for (auto _ : state) {
        auto place = construction::BuildCommand(tile, "Police");
        if (state::RunCommand(city->run.Context(), *place)) state.SkipWithError("the placement was refused");
        state.PauseTiming();
        auto demolish = construction::DemolishCommand(tile);
        state::RunCommand(city->run.Context(), *demolish);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceBuildingOnBenchmarkCity)->Unit(benchmark::kMicrosecond);

// Every district of the benchmark city found again, nothing having changed.
void BM_RangeManagerUpdateOnBenchmarkCity(benchmark::State& state) {
    const auto city = BenchmarkCity();
    construction::Worksite site = city->Site();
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
    construction::Worksite site = city->Site();
    construction::RangeManager::Update(site);
    for (auto _ : state) construction::RangeManager::Update(site);
    state.counters["districts"] = static_cast<double>(city->City().GeneratedRangeList->size());
}
BENCHMARK(BM_RangeManagerUpdateOnAFullMap)->Unit(benchmark::kMicrosecond);

}  // namespace
