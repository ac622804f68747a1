#pragma once

namespace veltrane::startup {

// Where the default layout of a map size puts a tile: ids run column by column from the
// leftmost column, bottom row first; odd columns sit half a row lower.
struct LayoutCell {
    int corX = 0;
    int corY = 0;
    float posX = 0;
    float posY = 0;
};

inline constexpr float kLayoutXGap = 0.43f;
inline constexpr float kLayoutYGap = 1.5f;

// `id` must lie in 0 .. TileCountOfSize(size) - 1.
LayoutCell DefaultLayoutCell(int size, int id);

// The id of the cell at (x, y), or -1 when the cell is off the grid of that size.
int DefaultLayoutId(int size, int x, int y);

}  // namespace veltrane::startup
