/*
 * Fills outward from a cell over connected tiles, and finds the tile nearest to a point. The fill
 * puts the given cell in the region, the closed list and the open queue, then expands cells from
 * the front of the queue; accepted neighbours join the region and the back of the queue, which
 * gives the breadth-first order. Neighbours come from the grid, while terrain is read from the map
 * data. The working lists are members, so each fill overwrites the previous one's result.
 */
#include "map/map_tool.h"


#include <array>
#include <cmath>
#include <string>

namespace veltrane::map {
namespace {

// The map's tile at the cell, or null when the map holds none there.
state::Ref<state::TileData> TileAt(const state::MapData& map, Cell cell) {
    const std::array<int32_t, 2> xy{cell.x, cell.y};
    return map.ReturnTileByXY(xy);
}

}  // namespace

const std::vector<Cell>& MapTool::ReturnLianxuCor(const TileGrid& grid, Cell cell, const state::MapData& map,
                                                  bool CheckMapFinish, bool /*PlantLianxu*/) {
    TraceLines.assign(1, std::string("开始进行连续地块检测,CheckMapFinish模式是") + (CheckMapFinish ? "True" : "False"));
    LianxuCor.assign(1, cell);
    CloseNode.assign(1, cell);
    OpenNode.assign(1, cell);
    closed_ = TileBitSet(grid.TileCount());
    if (const std::optional<size_t> start = grid.IndexOfCell(cell)) closed_.Set(*start);

    // Holds a reference to the start tile for the whole fill, because origin points into it. With
    // no tile there origin is null: plain mode then finds just the start cell, while
    // CheckMapFinish still collects terrain other than "None".
    const state::Ref<state::TileData> start = TileAt(map, cell);
    const state::Text* origin = start ? &start->TerrainType : nullptr;
    int32_t expansions = 0;
    while (expansions < kMaxFillExpansions && !OpenNode.empty()) {
        Expand(grid, OpenNode.front(), map, origin, CheckMapFinish);
        OpenNode.pop_front();
        ++expansions;
    }
    TraceLines.push_back("检测完毕，次数" + std::to_string(expansions) + "次，检测到连续地块的数量为" +
                         std::to_string(LianxuCor.size()));
    return LianxuCor;
}

void MapTool::Expand(const TileGrid& grid, Cell cell, const state::MapData& map, const state::Text* origin,
                     bool CheckMapFinish) {
    const std::optional<size_t> index = grid.IndexOfCell(cell);
    if (!index) return;  // off the shown map: no neighbours
    const std::span<const Cell> cells = grid.NeighbourCellsAt(*index);
    const std::span<const uint32_t> positions = grid.NeighbourIndexesAt(*index);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (closed_.Test(positions[i])) continue;
        // Closed before the terrain is tested, so a refused cell is not looked at again from
        // another side.
        closed_.Set(positions[i]);
        CloseNode.push_back(cells[i]);
        const state::Ref<state::TileData> tile = TileAt(map, cells[i]);
        if (!tile) continue;
        const bool countsAsOrigin = CheckMapFinish && tile->TerrainType != "None";
        if (!countsAsOrigin && (origin == nullptr || tile->TerrainType != *origin)) continue;
        LianxuCor.push_back(cells[i]);
        OpenNode.push_back(cells[i]);
    }
}

state::Ref<state::TileData> MapTool::ReturnNearestPlainTileData(const state::MapData& map, float x, float y,
                                                                float z) {
    float best = 1e8f;
    state::Ref<state::TileData> found;
    for (const state::Ref<state::TileData>& tile : map.TileDataList.Get()) {
        if (!tile) continue;
        const float dx = x - tile->PosX;
        const float dy = y - tile->PosY;
        // Tiles lie at z 0, so z counts in full: the point (3, 4, 0) is 5 away from a tile at (0,
        // 0).
        const float distance = std::sqrt(dx * dx + dy * dy + z * z);
        if (distance < best) {
            best = distance;
            found = tile;
        }
    }
    return found ? found : std::make_shared<state::TileData>();
}

}  // namespace veltrane::map
