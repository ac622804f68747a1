/*
 * Lays out the cells of a map of a given size and answers, by tile id, where each lies and which
 * others are near.
 */
#include "hex_grid.h"

namespace veltrane::startup::generators {

HexGrid::HexGrid(int size) : grid_(map::TileGrid::ForSize(size)) {
    for (const map::GridTile& tile : grid_.Tiles()) {
        // Positions are stored in tile order, so ids have to match that order to serve as indexes.
        const engine::Vec2 position = map::TilePosition(tile.cell);
        x_.push_back(position.x);
        y_.push_back(position.y);
    }
}

std::vector<int> HexGrid::Within(int id, int steps) const {
    std::vector<int> ids;
    // The dereference relies on the search returning only cells of this grid.
    for (const map::Cell cell : grid_.FindNLoopsCorList(CellOf(id), steps)) ids.push_back(*grid_.IdAt(cell));
    return ids;
}

}  // namespace veltrane::startup::generators
