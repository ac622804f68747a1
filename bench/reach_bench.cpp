#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/map_view.h"
#include "map/range_table.h"
#include "map/reachability.h"
#include "map/tile_record_tool.h"
#include "map/trip_paths.h"
#include "state/game_data.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace veltrane;

// The largest map, every tile plain land, so that one tile reaches all 2,375; a home in the
// middle, or on every tile.
class ConnectedCity {
public:
    explicit ConnectedCity(bool everyTileAHome) {
        state::MapData& map = *city.mapData;
        map.TileDataListInit(4);
        for (const auto& tile : *map.TileDataList) {
            tile->TerrainType = "Plain";
            if (everyTileAHome) tile->BlockType = "Res";
        }
        middle().BlockType = "Res";
        grid = std::make_unique<map::CityMap>(std::move(*map::CityMap::Build(map).map));
        ranges.Install(std::make_shared<const map::RangeTable>(*map::RangeTable::FromGrid(grid->Grid())), {});
        records = std::make_unique<map::TileRecordTool>(*grid, trace);
        paths = std::make_unique<map::PathTool>(*grid, city, ranges, view, *records, trace);
    }
    state::TileData& middle() { return *city.mapData->ReturnTileByID(1187); }
    state::TileData& corner() { return *city.mapData->ReturnTileByID(0); }

    state::GameData city;
    map::MapView view;
    game::TraceSink trace;
    map::EffectRangeIDData ranges;
    std::unique_ptr<map::CityMap> grid;
    std::unique_ptr<map::TileRecordTool> records;
    std::unique_ptr<map::PathTool> paths;
};

// One reach computation of a home that reaches every tile of the map.
void BM_CalCanReachTile(benchmark::State& state) {
    ConnectedCity c(false);
    state::TileData& home = c.middle();
    for (auto _ : state) c.paths->CalCanReachTile(home, false);
    state.counters["reached"] = static_cast<double>(home.CanReachTilesID->size());
}
BENCHMARK(BM_CalCanReachTile)->Unit(benchmark::kMicrosecond);

// The same, every other tile a home too: the result is copied to all 2,374 of them.
void BM_CalCanReachTileSharedWithEveryTile(benchmark::State& state) {
    ConnectedCity c(true);
    state::TileData& home = c.middle();
    for (auto _ : state) c.paths->CalCanReachTile(home, false);
}
BENCHMARK(BM_CalCanReachTileSharedWithEveryTile)->Unit(benchmark::kMillisecond);

// "Can this tile reach that one", asked of a full reach set.
void BM_CanReach(benchmark::State& state) {
    ConnectedCity c(false);
    state::TileData& home = c.middle();
    c.paths->CalCanReachTile(home, false);
    int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.paths->CanReach(home, id));
        if (++id == 2375) id = 0;
    }
}
BENCHMARK(BM_CanReach);

// A trip path from a corner to the middle of the map.
void BM_calMinPath(benchmark::State& state) {
    ConnectedCity c(false);
    state::TileData& from = c.corner();
    from.BlockType = "Res";
    c.paths->CalCanReachTile(from, true);
    for (auto _ : state) benchmark::DoNotOptimize(map::TripPaths::calMinPath(*c.grid, c.paths->Reach(), from, c.middle()));
}
BENCHMARK(BM_calMinPath)->Unit(benchmark::kMicrosecond);

// The records' lookup of a tile by id, the tiles taken in turn.
void BM_ReturnTileByID(benchmark::State& state) {
    state::MapData map;
    map.TileDataListInit(4);
    int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.ReturnTileByID(id));
        if (++id == 2375) id = 0;
    }
}
BENCHMARK(BM_ReturnTileByID);

}  // namespace
