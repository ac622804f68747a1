/*
 * Pins the arithmetic that ties a tile's id, its cell and its world position together. Cells are
 * centred on the origin, ids depend on the extent of one of five sizes, and a position follows
 * from the cell alone. Two loops take every tile of every size there and back, so changing one
 * direction without its inverse fails here. Positions far off the map or not a number must still
 * give a usable cell.
 */
#include "map/grid_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace veltrane::map {
namespace {

TEST(GridGeometry, ExtentsOfTheFiveSizes) {
    struct Case {
        int32_t size, halfX, halfY, columns, rows, tiles;
    };
    // The half extents leave out the centre line, so size 0 has 2 * 27 + 1 = 55 columns, 2 * 6 + 1
    // = 13 rows and 55 * 13 = 715 tiles.
    const Case cases[] = {
        {0, 27, 6, 55, 13, 715}, {1, 31, 7, 63, 15, 945}, {2, 35, 8, 71, 17, 1207},
        {3, 40, 10, 81, 21, 1701}, {4, 47, 12, 95, 25, 2375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const GridExtent e = ExtentOfSize(c.size);
        EXPECT_EQ(e.halfX, c.halfX);
        EXPECT_EQ(e.halfY, c.halfY);
        EXPECT_EQ(e.Columns(), c.columns);
        EXPECT_EQ(e.Rows(), c.rows);
        EXPECT_EQ(e.TileCount(), c.tiles);
    }
    EXPECT_FALSE(IsMapSize(-1));
    EXPECT_FALSE(IsMapSize(5));
}

TEST(GridGeometry, IdsRunColumnByColumnRowsUpwards) {
    const GridExtent e = ExtentOfSize(2);
    EXPECT_EQ(DefaultTileId(e, {-35, -8}), 0);
    EXPECT_EQ(DefaultTileId(e, {-35, -7}), 1);
    EXPECT_EQ(DefaultTileId(e, {-34, -8}), 17);
    // 35 full columns of 17 rows come first, then 8 cells below it in its own column: 35 * 17 + 8
    // = 603.
    EXPECT_EQ(DefaultTileId(e, {0, 0}), 603);
    EXPECT_EQ(DefaultTileId(e, {35, 8}), 1206);
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        const GridExtent extent = ExtentOfSize(size);
        for (int32_t id = 0; id < extent.TileCount(); ++id) {
            const Cell cell = DefaultTileCell(extent, id);
            ASSERT_TRUE(extent.Contains(cell));
            ASSERT_EQ(DefaultTileId(extent, cell), id);
        }
    }
}

TEST(GridGeometry, OddColumnsSitHalfARowLower) {
    EXPECT_EQ(TilePosition({0, 0}), (engine::Vec2{0, 0}));
    EXPECT_EQ(TilePosition({2, 1}), (engine::Vec2{0.86f, 1.5f}));
    // Columns are 0.43 apart and rows 1.5; column 1 is odd, so y is 0 * 1.5 - 0.75.
    EXPECT_EQ(TilePosition({1, 0}), (engine::Vec2{0.43f, -0.75f}));
    // Negative odd columns are shifted too.
    EXPECT_EQ(TilePosition({-27, 2}), (engine::Vec2{0.43f * -27, 3.0f - 0.75f}));
}

TEST(GridGeometry, EveryTilePositionGivesBackItsCell) {
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        const GridExtent e = ExtentOfSize(size);
        for (int32_t id = 0; id < e.TileCount(); ++id) {
            const Cell cell = DefaultTileCell(e, id);
            const engine::Vec2 p = TilePosition(cell);
            ASSERT_EQ(PositionToXY(p.x, p.y, 0), cell) << "size " << size << " cell " << CellKey(cell);
        }
    }
}

TEST(GridGeometry, PositionRoundsHalvesAwayFromZeroColumnFirst) {
    // 0.215 / 0.43 is the half between columns 0 and 1 and goes to 1. That column is odd, so its
    // shift is added back before the row is rounded: 0.75 / 1.5 = 0.5 gives row 1.
    EXPECT_EQ(PositionToXY(0.215f, 0, 0), (Cell{1, 1}));
    EXPECT_EQ(PositionToXY(-0.215f, 0, 0), (Cell{-1, 1}));
    EXPECT_EQ(PositionToXY(0, 0.75f, 0), (Cell{0, 1}));
    EXPECT_EQ(PositionToXY(std::nanf(""), std::nanf(""), 0), (Cell{0, 0}));
}

// A pointer far off the map still gives a cell, and one whose neighbours and rows above and below
// are cells too (no integer arithmetic around it may overflow).
TEST(GridGeometry, FarPositionsStopAtTheFarthestCell) {
    const float huge = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y;
        Cell cell;
    };
    const Case cases[] = {
        {huge, -huge, {kFarthestCell, -kFarthestCell}},
        {-inf, inf, {-kFarthestCell, kFarthestCell}},
        {0, 1e12f, {0, kFarthestCell}},
        {-1e12f, 0, {-kFarthestCell, 0}},
    };
    for (const Case& c : cases) {
        const Cell cell = PositionToXY(c.x, c.y, 0);
        EXPECT_EQ(cell, c.cell) << c.x << ", " << c.y;
        for (const Cell around : AdjacentCells(cell)) {
            EXPECT_LE(std::abs(around.x), kFarthestCell + 2);
            EXPECT_LE(std::abs(around.y), kFarthestCell + 1);
        }
    }
}

// The order is by column, then by row. Beside an even column the neighbours are in rows y and y +
// 1; beside an odd one, which sits lower, they are in y - 1 and y.
TEST(GridGeometry, AdjacentCellsInDirectionOrder) {
    const auto even = AdjacentCells({0, 0});
    const std::array<Cell, 6> evenExpected{{{-2, 0}, {-1, 0}, {-1, 1}, {1, 0}, {1, 1}, {2, 0}}};
    EXPECT_EQ(even, evenExpected);
    const auto odd = AdjacentCells({-3, 4});
    const std::array<Cell, 6> oddExpected{{{-5, 4}, {-4, 3}, {-4, 4}, {-2, 3}, {-2, 4}, {-1, 4}}};
    EXPECT_EQ(odd, oddExpected);
}

TEST(GridGeometry, CellKeyText) {
    EXPECT_EQ(CellKey({-3, 5}), "-3+5");
    EXPECT_EQ(CellKey({12, -6}), "12+-6");
    EXPECT_EQ(CellKey({0, 0}), "0+0");
}

}  // namespace
}  // namespace veltrane::map
