// The map editor's fill over the largest map and the pointer's nearest tile on it.
#include "map/map_tool.h"
#include "map/tile_grid.h"
#include "state/map_data.h"

#include <benchmark/benchmark.h>

namespace {

using namespace veltrane;

// A new size-4 map is one sea of 2,375 tiles: the fill finds and expands every one.
void BM_SameTerrainFillOfTheLargestMap(benchmark::State& state) {
    const map::TileGrid grid = map::TileGrid::ForSize(4);
    state::MapData map;
    map.TileDataListInit(4);
    map::MapTool tool;
    for (auto _ : state) benchmark::DoNotOptimize(tool.ReturnLianxuCor(grid, {0, 0}, map, false, false).size());
}
BENCHMARK(BM_SameTerrainFillOfTheLargestMap)->Unit(benchmark::kMicrosecond);

void BM_NearestTileOnTheLargestMap(benchmark::State& state) {
    state::MapData map;
    map.TileDataListInit(4);
    for (auto _ : state) benchmark::DoNotOptimize(map::MapTool::ReturnNearestPlainTileData(map, 3.1f, -2.2f, 0.0f));
}
BENCHMARK(BM_NearestTileOnTheLargestMap)->Unit(benchmark::kMicrosecond);

}  // namespace
