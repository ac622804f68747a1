#pragma once

#include "startup/map_layout.h"

#include <vector>

namespace veltrane::startup::generators {

// The cells of one map size with their neighbours (the up to six cells one step away).
class HexGrid {
public:
    explicit HexGrid(int size);

    int Size() const { return size_; }
    int Count() const { return int(cells_.size()); }
    const LayoutCell& Cell(int id) const { return cells_[id]; }
    const std::vector<int>& Neighbours(int id) const { return neighbours_[id]; }
    // Ids within `steps` steps of `id`, `id` first, nearest rings first.
    std::vector<int> Within(int id, int steps) const;
    bool OnEdge(int id) const { return neighbours_[id].size() < 6; }

private:
    int size_;
    std::vector<LayoutCell> cells_;
    std::vector<std::vector<int>> neighbours_;
};

}  // namespace veltrane::startup::generators
