/*
 * Tests the city-wide condition before the tile's own and returns the first refusal, so a tile
 * under construction reports the missing research first.
 */
#include "windows/move_tile.h"

#include "economy/research_manager.h"

namespace veltrane::windows {

std::optional<std::string_view> MoveTileRefusal(const state::GameData& city, const state::SystemData& settings,
                                                const state::TileData& tile) {
    if (!economy::ResearchManager::ResearchFinishCheck("ExChange", city, settings)) return "您还没有完成交换地块研究";
    if (tile.IsBuilding) return "该地块正在建造中，不能移动";
    return std::nullopt;
}

}  // namespace veltrane::windows
