/*
 * Times looking up building records by name, for a hit, a hit with one field read and a miss, and
 * the filling of the block registry. The lookups go through static functions and need no game
 * context; only the registry benchmark makes one.
 */
#include "tables/block_static_data.h"
#include "windows/windows_parts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using veltrane::tables::BlockStaticData;

// Every per-tile pass looks records up by the tile's block type.
void BM_FindBigBuildingData_Hit(benchmark::State& state) {
    const std::string name = "CellphoneFactory";
    // One lookup before the loop keeps any work done only on the first call out of the timing.
    benchmark::DoNotOptimize(BlockStaticData::FindBigBuildingData(name));
    for (auto _ : state) {
        benchmark::DoNotOptimize(&BlockStaticData::FindBigBuildingData(name));
    }
}
BENCHMARK(BM_FindBigBuildingData_Hit);

void BM_FindBigBuildingData_HitAndReadCost(benchmark::State& state) {
    const std::string name = "SpiralTower";
    for (auto _ : state) {
        // Adds finding the field by its name to the record lookup.
        benchmark::DoNotOptimize(BlockStaticData::FindBigBuildingData(name).Float32("Cost"));
    }
}
BENCHMARK(BM_FindBigBuildingData_HitAndReadCost);

// Zone tiles hold "Res", "Com" or "Office", which are no catalogue names.
void BM_FindBigBuildingData_Miss(benchmark::State& state) {
    const std::string name = "Res";
    for (auto _ : state) {
        // A miss also returns a reference, so its address can be taken just as for a hit.
        benchmark::DoNotOptimize(&BlockStaticData::FindBigBuildingData(name));
    }
}
BENCHMARK(BM_FindBigBuildingData_Miss);

void BM_GeneraList(benchmark::State& state) {
    veltrane::game::GameContext context{veltrane::windows::WindowsParts()};
    for (auto _ : state) {
        // Each pass works on the same registry, as the context outlives the loop.
        BlockStaticData::GeneraList(context.Get<veltrane::tables::BlockRegistry>());
        benchmark::DoNotOptimize(&context.Get<veltrane::tables::BlockRegistry>());
    }
}
BENCHMARK(BM_GeneraList);

}  // namespace
