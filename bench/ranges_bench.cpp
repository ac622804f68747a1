/*
 * Times the map lookups of the size-4 map and its 2,375 tiles: ring queries against a range table,
 * cell, neighbour and position lookups on a tile grid, and the two ways to get a table, parsing
 * its resource or computing it from tiles. The ring benchmarks share one table, parsed from the
 * asset file on first use, while the grid benchmarks each build their own grid before the timed
 * loop. The loops that step through ids or cells wrap at the last tile, so a run of any length
 * stays on the map.
 */
#include "map/effect_range_id_data.h"
#include "map/range_table.h"
#include "map/tile_grid.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using namespace veltrane::map;

std::vector<std::byte> TableBytes(int32_t size) {
    std::ifstream in(std::filesystem::path(VELTRANE_ASSETS_DIR) / RangeTableResourceName(size), std::ios::binary);
    // The braces matter: with parentheses this line would declare a function instead of reading
    // the file. A file that does not open gives an empty vector.
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(chars.size());
    // std::byte takes no implicit conversion from char, so the bytes are cast one by one.
    for (size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

// Parsed once, on the first call, and kept until the program ends. Callers take the reference
// before their loop, so the parsing is never part of a query's time.
const EffectRangeIDData& LargestMapRanges() {
    static const EffectRangeIDData ranges = [] {
        EffectRangeIDData loaded;
        loaded.Install(std::make_shared<const RangeTable>(*ParseRangeTable(TableBytes(4), 2375).table), {4});
        return loaded;
    }();
    return ranges;
}

// One ring query, the tiles taken in turn; the argument is the ring count.
void BM_ReturnGivenIDRangeID(benchmark::State& state) {
    const EffectRangeIDData& ranges = LargestMapRanges();
    const auto ring = static_cast<int32_t>(state.range(0));
    int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ranges.ReturnGivenIDRangeID(id, ring));
        // Ids run from 0 to 2374; the step that makes 2375 goes back to 0 before the next query.
        if (++id == 2375) id = 0;
    }
}
// Both ends are included: one run each for 1, 2, 3, 4 and 5 rings.
BENCHMARK(BM_ReturnGivenIDRangeID)->DenseRange(1, 5);

// A query and a walk over its ids, as the effect and coverage passes do.
void BM_RingWalk(benchmark::State& state) {
    const EffectRangeIDData& ranges = LargestMapRanges();
    const auto ring = static_cast<int32_t>(state.range(0));
    int32_t id = 0;
    for (auto _ : state) {
        int64_t sum = 0;
        for (const int32_t member : ranges.ReturnGivenIDRangeID(id, ring)) sum += member;
        // Handing over the sum forces the walk to read each id; without it the inner loop could be
        // optimised away.
        benchmark::DoNotOptimize(sum);
        if (++id == 2375) id = 0;
    }
}
BENCHMARK(BM_RingWalk)->Arg(1)->Arg(5);

void BM_IdAt(benchmark::State& state) {
    const TileGrid grid = TileGrid::ForSize(4);
    const std::span<const GridTile> tiles = grid.Tiles();
    size_t i = 0;
    for (auto _ : state) {
        // The cells come from the grid's own tiles, so each lookup is of a cell that holds a tile.
        benchmark::DoNotOptimize(grid.IdAt(tiles[i].cell));
        if (++i == tiles.size()) i = 0;
    }
}
BENCHMARK(BM_IdAt);

void BM_NeighbourIds(benchmark::State& state) {
    const TileGrid grid = TileGrid::ForSize(4);
    int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.NeighbourIDList(id));
        if (++id == 2375) id = 0;
    }
}
BENCHMARK(BM_NeighbourIds);

void BM_PositionToXY(benchmark::State& state) {
    float x = -20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PositionToXY(x, 3.3f, 0));
        x += 0.37f;
        // From -20 in steps of 0.37 the last position used is about 19.96 (108 steps); the next,
        // 20.33, is past the end and starts again at -20.
        if (x > 20) x = -20;
    }
}
BENCHMARK(BM_PositionToXY);

void BM_FindNLoopsCorList(benchmark::State& state) {
    const TileGrid grid = TileGrid::ForSize(4);
    for (auto _ : state) benchmark::DoNotOptimize(grid.FindNLoopsCorList({0, 0}, 5));
}
BENCHMARK(BM_FindNLoopsCorList);

// Loading the largest table: checking every record of the resource.
void BM_ParseRangeTable(benchmark::State& state) {
    const std::vector<std::byte> bytes = TableBytes(4);
    for (auto _ : state) benchmark::DoNotOptimize(ParseRangeTable(bytes, 2375));
    // Set after the loop, when the iteration count is final, so the report also gives bytes parsed
    // per second.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseRangeTable)->Unit(benchmark::kMillisecond);

// Computing the largest table from a map's own tiles, the indexes included.
void BM_RangeTableFromTiles(benchmark::State& state) {
    const std::vector<GridTile> tiles = TileGrid::DefaultTiles(4);
    // The tile list is made beforehand, so the time covers building the grid and computing the
    // table from it.
    for (auto _ : state) benchmark::DoNotOptimize(RangeTable::FromGrid(*TileGrid::FromTiles(tiles).grid));
}
BENCHMARK(BM_RangeTableFromTiles)->Unit(benchmark::kMillisecond);

}  // namespace
