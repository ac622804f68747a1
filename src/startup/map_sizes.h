#pragma once

#include <array>

namespace veltrane::startup {

// The requested grid of each map size index 0 to 4; the grid itself has one column and one
// row fewer, so that it is symmetric about the centre tile.
struct MapSizeWindow {
    static constexpr std::array<int, 5> XMapSize{56, 64, 72, 82, 96};
    static constexpr std::array<int, 5> YMapSize{14, 16, 18, 22, 26};
};

constexpr bool IsMapSize(int size) { return size >= 0 && size < int(MapSizeWindow::XMapSize.size()); }

// Columns run from -ColumnHalf to +ColumnHalf, rows from -RowHalf to +RowHalf.
constexpr int ColumnHalf(int size) { return (MapSizeWindow::XMapSize[size] - 1) / 2; }
constexpr int RowHalf(int size) { return (MapSizeWindow::YMapSize[size] - 1) / 2; }
constexpr int ColumnCount(int size) { return 2 * ColumnHalf(size) + 1; }
constexpr int RowCount(int size) { return 2 * RowHalf(size) + 1; }

// 715, 945, 1207, 1701 or 2375.
constexpr int TileCountOfSize(int size) { return ColumnCount(size) * RowCount(size); }

}  // namespace veltrane::startup
