#pragma once

#include "map/grid_geometry.h"
#include "map/tile_bit_set.h"
#include "map/tile_grid.h"
#include "state/map_data.h"
#include "state/tile_data.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace veltrane::map {

// The map editor's same-terrain fill, with the working lists of the last fill (one per game
// context: context.Get<MapTool>()), and the pointer's nearest tile.
class MapTool {
public:
    // A fill stops after this many expansions, with the region found so far; a map of the game
    // (at most 2,375 tiles, each expanded once) never reaches it.
    static constexpr int32_t kMaxFillExpansions = 5000;

    // The region of like terrain connected to `cell`, `cell` first, in the order it is found:
    // breadth-first over the neighbour index `grid` of the shown map, the terrain read from `map`.
    // Plain mode collects the cells of exactly the start's terrain ("Mountain1" is not
    // "Mountain3"); CheckMapFinish collects every connected cell whose terrain is not "None", and
    // "None" cells too when the start is one. A cell that `map` holds no tile for ends the region
    // there. PlantLianxu changes nothing. The list returned is LianxuCor, replaced by the next fill.
    // The fill's developer trace lines are left in TraceLines, for the caller to trace.
    const std::vector<Cell>& ReturnLianxuCor(const TileGrid& grid, Cell cell, const state::MapData& map,
                                             bool CheckMapFinish, bool PlantLianxu);

    // The tile of `map` whose position (PosX, PosY, 0) is nearest to the point, of any terrain;
    // the earlier in the tile list of two at the same distance; a new default tile, not part of
    // the map, when the list is empty or no tile is within 1e8 of the point.
    static state::Ref<state::TileData> ReturnNearestPlainTileData(const state::MapData& map, float x, float y,
                                                                  float z);

    // The last fill: its region, every cell it looked at, and the cells still to expand.
    std::vector<Cell> LianxuCor;
    std::vector<Cell> CloseNode;
    std::deque<Cell> OpenNode;
    std::vector<std::string> TraceLines;

private:
    void Expand(const TileGrid& grid, Cell cell, const state::MapData& map, const state::Text* origin,
                bool CheckMapFinish);

    TileBitSet closed_;  // CloseNode by tile-list position, for constant-time tests
};

}  // namespace veltrane::map
