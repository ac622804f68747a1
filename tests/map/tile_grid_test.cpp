/*
 * Checks the indexes of a hexagonal tile grid against results worked out another way: neighbour
 * lists against a distance test over the whole tile list, and the ring search against the slow but
 * simple LiteralRingSearch. The two neighbour lists differ in one point: ReturnNeighbourCorList
 * holds the tile itself, NeighbourIDList does not. The order of results is part of what is tested,
 * and it comes from the order of the tile list, not from the ids. A build from tiles that fails
 * leaves grid empty and, for shared cells and ids, names the clash in error.
 */
#include "map/tile_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace veltrane::map {
namespace {

std::vector<Cell> Cells(std::span<const Cell> cells) { return {cells.begin(), cells.end()}; }

// The ring search exactly as the game defines it, with linear searches, to hold the fast one to.
std::vector<Cell> LiteralRingSearch(const TileGrid& grid, Cell start, int32_t n) {
    std::vector<Cell> result{start};
    // A cell enters expanded when its neighbours are read, which is later than it enters result. A
    // cell of the ring being walked can therefore get into next again, even more than once. That
    // costs time but changes nothing, since its neighbours are already in result by then.
    std::vector<Cell> expanded;
    std::vector<Cell> frontier{start};
    if (n <= 0) return result;
    const auto holds = [](const std::vector<Cell>& cells, Cell c) { return std::ranges::find(cells, c) != cells.end(); };
    for (int32_t i = 0; i < n; ++i) {
        std::vector<Cell> next;
        for (const Cell c : frontier) {
            expanded.push_back(c);
            for (const Cell neighbour : grid.ReturnNeighbourCorList(c)) {
                if (!holds(result, neighbour)) result.push_back(neighbour);
                if (!holds(expanded, neighbour)) next.push_back(neighbour);
            }
        }
        frontier = std::move(next);
    }
    return result;
}

TEST(TileGrid, InteriorNeighboursReadInTileListOrder) {
    const TileGrid grid = TileGrid::ForSize(2);
    EXPECT_EQ(Cells(grid.ReturnNeighbourCorList({0, 0})),
              (std::vector<Cell>{{-2, 0}, {-1, 0}, {-1, 1}, {0, 0}, {1, 0}, {1, 1}, {2, 0}}));
    // The neighbours depend on the parity of the column: beside an even column they lie at y and y
    // + 1, beside an odd one at y - 1 and y.
    EXPECT_EQ(Cells(grid.ReturnNeighbourCorList({1, 0})),
              (std::vector<Cell>{{-1, 0}, {0, -1}, {0, 0}, {1, 0}, {2, -1}, {2, 0}, {3, 0}}));
    // Ids run column by column, 17 rows to each of 71 columns, so {0, 0} is 35 * 17 + 8 = 603, and
    // {-2, 0} is two columns back at 603 - 34 = 569.
    const auto ids = grid.NeighbourIDList(603);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{569, 586, 587, 620, 621, 637}));
}

TEST(TileGrid, NeighboursAreTheTilesWithinDistanceOne) {
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        const TileGrid grid = TileGrid::ForSize(size);
        for (const GridTile& tile : grid.Tiles()) {
            std::vector<Cell> near;
            const engine::Vec2 p = TilePosition(tile.cell);
            for (const GridTile& other : grid.Tiles()) {
                // A tile is at distance 0 from itself, so near holds it too, and walking Tiles()
                // gives near the order that the list must have.
                if ((TilePosition(other.cell) - p).Length() <= 1.0f) near.push_back(other.cell);
            }
            ASSERT_EQ(Cells(grid.ReturnNeighbourCorList(tile.cell)), near) << "size " << size << " " << CellKey(tile.cell);
        }
    }
}

TEST(TileGrid, BorderCountsPerSize) {
    // One count for each map size, so a new size needs an entry here. For size 2 the two outermost
    // columns on each side give 4 * 17 = 68, and each of the other 67 columns gives one tile, its
    // top or its bottom: 68 + 67 = 135.
    const size_t expected[] = {103, 119, 135, 161, 191};
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        const TileGrid grid = TileGrid::ForSize(size);
        EXPECT_EQ(grid.BorderIDList().size(), expected[size]) << "size " << size;
        EXPECT_TRUE(std::ranges::is_sorted(grid.BorderIDList()));
        for (const int32_t id : grid.BorderIDList()) EXPECT_LE(grid.NeighbourIDList(id).size(), 5u);
    }
}

TEST(TileGrid, EdgeCellsOfEachKind) {
    const TileGrid grid = TileGrid::ForSize(2);
    struct Case {
        Cell cell;
        size_t neighbours;
    };
    const Case cases[] = {
        {{-35, -8}, 2}, {{-35, 8}, 3}, {{35, -8}, 2}, {{35, 8}, 3},  // corners, odd outermost columns
        {{-34, 0}, 5}, {{-35, 0}, 3},                               // the two outermost columns
        {{0, 8}, 4},   {{0, -8}, 6},                                // even column: top is edge, bottom is not
        {{1, -8}, 4},  {{1, 8}, 6},                                 // odd column: bottom is edge, top is not
        {{0, 0}, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.NeighbourIDList(*grid.IdAt(c.cell)).size(), c.neighbours) << CellKey(c.cell);
    }
}

TEST(TileGrid, RingSearchCounts) {
    const TileGrid grid = TileGrid::ForSize(2);
    struct Case {
        Cell cell;
        std::vector<size_t> counts;  // n = 1 to 5
    };
    // Away from the edges ring k adds 6k cells, so the counts go 1 + 6 = 7, 19, 37, 61, 91.
    const Case cases[] = {
        {{0, 0}, {7, 19, 37, 61, 91}},
        {{-35, -8}, {3, 7, 12, 19, 27}},
        {{-35, 8}, {4, 9, 15, 23, 32}},
        {{35, -8}, {3, 7, 12, 19, 27}},
        {{35, 8}, {4, 9, 15, 23, 32}},
    };
    for (const Case& c : cases) {
        for (int32_t n = 1; n <= 5; ++n) {
            EXPECT_EQ(grid.FindNLoopsCorList(c.cell, n).size(), c.counts[static_cast<size_t>(n - 1)])
                << CellKey(c.cell) << " n " << n;
        }
    }
}

TEST(TileGrid, RingSearchOfNothingOrOffTheMapIsTheCellAlone) {
    const TileGrid grid = TileGrid::ForSize(2);
    EXPECT_EQ(grid.FindNLoopsCorList({0, 0}, 0), (std::vector<Cell>{{0, 0}}));
    EXPECT_EQ(grid.FindNLoopsCorList({0, 0}, -3), (std::vector<Cell>{{0, 0}}));
    // Columns end at 35, so {36, 0} is off the map, and 1207 is one past the last id, 71 * 17 - 1
    // = 1206.
    EXPECT_EQ(grid.FindNLoopsCorList({36, 0}, 3), (std::vector<Cell>{{36, 0}}));
    EXPECT_TRUE(grid.ReturnNeighbourCorList({36, 0}).empty());
    EXPECT_TRUE(grid.NeighbourIDList(1207).empty());
}

TEST(TileGrid, RingSearchMatchesTheDefinitionOrder) {
    const TileGrid grid = TileGrid::ForSize(0);
    for (const GridTile& tile : grid.Tiles()) {
        for (int32_t n = 1; n <= 5; ++n) {
            ASSERT_EQ(grid.FindNLoopsCorList(tile.cell, n), LiteralRingSearch(grid, tile.cell, n))
                << CellKey(tile.cell) << " n " << n;
        }
    }
}

TEST(TileGrid, RingSearchCoversASmallMapWhole) {
    const TileGrid grid = TileGrid::ForSize(0);
    EXPECT_EQ(grid.FindNLoopsCorList({0, 0}, 1000).size(), grid.TileCount());
}

TEST(TileGrid, OrderFollowsTheTileListNotTheIds) {
    std::vector<GridTile> tiles = TileGrid::DefaultTiles(0);
    // Each id moves with its cell, so only the order of the list changes.
    std::ranges::reverse(tiles);
    const TileGridBuild built = TileGrid::FromTiles(tiles);
    ASSERT_TRUE(built.grid) << built.error;
    EXPECT_EQ(Cells(built.grid->ReturnNeighbourCorList({0, 0})),
              (std::vector<Cell>{{2, 0}, {1, 1}, {1, 0}, {0, 0}, {-1, 1}, {-1, 0}, {-2, 0}}));
    EXPECT_TRUE(built.grid->HasDefaultIds(0)) << "the ids of the cells are unchanged";
}

TEST(TileGrid, DefaultIdsAreRecognised) {
    EXPECT_TRUE(TileGrid::ForSize(3).HasDefaultIds(3));
    EXPECT_FALSE(TileGrid::ForSize(3).HasDefaultIds(2));
    EXPECT_FALSE(TileGrid::ForSize(3).HasDefaultIds(7));

    std::vector<GridTile> swapped = TileGrid::DefaultTiles(2);
    // The set of ids stays the same; two cells trading theirs is enough to lose the default
    // numbering.
    std::swap(swapped[0].id, swapped[1].id);
    EXPECT_FALSE(TileGrid::FromTiles(swapped).grid->HasDefaultIds(2));
}

TEST(TileGrid, RejectsSharedCellsAndIds) {
    std::vector<GridTile> tiles = TileGrid::DefaultTiles(0);
    tiles[5].cell = tiles[4].cell;
    TileGridBuild built = TileGrid::FromTiles(tiles);
    EXPECT_FALSE(built.grid);
    EXPECT_NE(built.error.find("share the cell"), std::string::npos) << built.error;

    tiles = TileGrid::DefaultTiles(0);
    tiles[7].id = 3;
    built = TileGrid::FromTiles(tiles);
    EXPECT_FALSE(built.grid);
    EXPECT_NE(built.error.find("share the id 3"), std::string::npos) << built.error;

    tiles = TileGrid::DefaultTiles(0);
    // Nothing is shared this time: the far-off coordinate alone makes the build fail.
    tiles[2].cell = {1 << 30, 0};
    EXPECT_FALSE(TileGrid::FromTiles(tiles).grid);
}

TEST(TileGrid, ScatteredCellsAndIdsStillIndex) {
    // Only {0, 0} and {1, 0} touch, so 1000000 has the single neighbour -4, and all three tiles
    // count as border because each has fewer than six neighbours.
    const std::vector<GridTile> tiles{{1000000, {0, 0}}, {-4, {1, 0}}, {77, {5000, -5000}}};
    const TileGridBuild built = TileGrid::FromTiles(tiles);
    ASSERT_TRUE(built.grid) << built.error;
    EXPECT_EQ(built.grid->IdAt({5000, -5000}), 77);
    EXPECT_EQ(built.grid->CellOf(-4), (Cell{1, 0}));
    EXPECT_EQ(built.grid->IdAt({2, 0}), std::nullopt);
    const auto ids = built.grid->NeighbourIDList(1000000);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{-4}));
    EXPECT_EQ(built.grid->BorderIDList().size(), 3u);
}

}  // namespace
}  // namespace veltrane::map
