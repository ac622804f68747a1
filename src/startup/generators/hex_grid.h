#pragma once

#include "map/tile_grid.h"

#include <vector>

namespace veltrane::startup::generators {

// The cells of a new map of one size as the generator walks them: world positions and
// neighbours by tile id.
class HexGrid {
public:
    explicit HexGrid(int size);

    int Count() const { return int(grid_.TileCount()); }
    double X(int id) const { return x_[id]; }
    double Y(int id) const { return y_[id]; }
    std::span<const int32_t> Neighbours(int id) const { return grid_.NeighbourIDList(id); }
    // Ids within `steps` steps of `id`, `id` first, nearest rings first.
    std::vector<int> Within(int id, int steps) const;
    bool OnEdge(int id) const { return Neighbours(id).size() < 6; }
    map::Cell CellOf(int id) const { return grid_.Tiles()[id].cell; }

private:
    map::TileGrid grid_;
    std::vector<double> x_;
    std::vector<double> y_;
};

}  // namespace veltrane::startup::generators
