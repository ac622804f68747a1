#pragma once

#include "engine/math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace veltrane::map {

// A grid cell: column X and row Y of the staggered grid.
struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(Cell, Cell) = default;
};

// Requested columns and rows of the five map sizes; a map holds one column and one row fewer.
inline constexpr std::array<int32_t, 5> XMapSize{56, 64, 72, 82, 96};
inline constexpr std::array<int32_t, 5> YMapSize{14, 16, 18, 22, 26};
inline constexpr int32_t kMapSizeCount = static_cast<int32_t>(XMapSize.size());

// Column spacing and row spacing of tile positions; odd columns sit half a row lower.
inline constexpr float XGap = 0.43f;
inline constexpr float YGap = 1.5f;

// The cells of one map size: every (X, Y) with -halfX <= X <= halfX and -halfY <= Y <= halfY.
struct GridExtent {
    int32_t halfX = 0;
    int32_t halfY = 0;

    constexpr int32_t Columns() const { return 2 * halfX + 1; }
    constexpr int32_t Rows() const { return 2 * halfY + 1; }
    constexpr int32_t TileCount() const { return Columns() * Rows(); }
    constexpr bool Contains(Cell c) const {
        return c.x >= -halfX && c.x <= halfX && c.y >= -halfY && c.y <= halfY;
    }
};

constexpr bool IsMapSize(int32_t size) { return size >= 0 && size < kMapSizeCount; }

// The extent of a valid size index (0 to 4).
constexpr GridExtent ExtentOfSize(int32_t size) {
    return {(XMapSize[static_cast<size_t>(size)] - 1) / 2, (YMapSize[static_cast<size_t>(size)] - 1) / 2};
}

constexpr bool IsOddColumn(int32_t x) { return x % 2 != 0; }

// Ids of a new map run column by column from the leftmost column, rows upwards.
constexpr int32_t DefaultTileId(GridExtent e, Cell c) {
    return (c.x + e.halfX) * e.Rows() + (c.y + e.halfY);
}
constexpr Cell DefaultTileCell(GridExtent e, int32_t id) {
    return {id / e.Rows() - e.halfX, id % e.Rows() - e.halfY};
}

// The world position of a cell's tile.
constexpr engine::Vec2 TilePosition(Cell c) {
    const float y = YGap * static_cast<float>(c.y);
    return {XGap * static_cast<float>(c.x), IsOddColumn(c.x) ? y - YGap / 2 : y};
}

// Far beyond every map, yet with room for the arithmetic of neighbours and rings around it.
inline constexpr int32_t kFarthestCell = int32_t{1} << 24;

// The cell of a world position: the column first, then the row within that column, each rounded
// with halves away from zero and held within kFarthestCell. Every tile position gives back its
// own cell.
Cell PositionToXY(float x, float y, float z = 0);

// The six cells around a cell, on the map or not, in the order W, lower-left, upper-left,
// lower-right, upper-right, E.
constexpr std::array<Cell, 6> AdjacentCells(Cell c) {
    const int32_t low = IsOddColumn(c.x) ? c.y - 1 : c.y;
    return {{{c.x - 2, c.y}, {c.x - 1, low}, {c.x - 1, low + 1}, {c.x + 1, low}, {c.x + 1, low + 1}, {c.x + 2, c.y}}};
}

// "{X}+{Y}": the text that names a cell's tile object and keys the lookups by cell.
std::string CellKey(Cell c);

}  // namespace veltrane::map
