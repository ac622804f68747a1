#include "hex_grid.h"

#include "startup/map_sizes.h"

namespace veltrane::startup::generators {

HexGrid::HexGrid(int size) : size_(size) {
    const int n = TileCountOfSize(size);
    cells_.reserve(n);
    neighbours_.resize(n);
    for (int id = 0; id < n; ++id) cells_.push_back(DefaultLayoutCell(size, id));
    for (int id = 0; id < n; ++id) {
        const int x = cells_[id].corX;
        const int y = cells_[id].corY;
        // Odd columns sit half a row lower, so their diagonal neighbours are one row down.
        const int down = x % 2 != 0 ? -1 : 0;
        const int around[6][2] = {{x - 2, y},        {x - 1, y + down}, {x - 1, y + down + 1},
                                  {x + 1, y + down}, {x + 1, y + down + 1}, {x + 2, y}};
        for (const auto& [nx, ny] : around) {
            if (const int other = DefaultLayoutId(size, nx, ny); other >= 0) neighbours_[id].push_back(other);
        }
    }
}

std::vector<int> HexGrid::Within(int id, int steps) const {
    std::vector<int> found{id};
    std::vector<int> distance(cells_.size(), -1);
    distance[id] = 0;
    for (std::size_t at = 0; at < found.size(); ++at) {
        const int here = found[at];
        if (distance[here] == steps) continue;
        for (int next : neighbours_[here]) {
            if (distance[next] < 0) {
                distance[next] = distance[here] + 1;
                found.push_back(next);
            }
        }
    }
    return found;
}

}  // namespace veltrane::startup::generators
