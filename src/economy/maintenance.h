#pragma once

#include "state/game_data.h"
#include "state/tile_data.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace veltrane::economy {

// The closed-building counts by block type, counted on first use and again when a building of
// the type is opened or closed. Belongs to one city: cleared when another city opens.
struct MaintainState {
    std::unordered_map<std::string, int32_t> CloseBuildingCountDict;
};

// The one rule for a building's monthly upkeep.
struct MaintainManager {
    // The upkeep of the tile: the catalogue's, dearer for each further running building of its
    // type in traffic, public service, environment and education, plus its technologies, by
    // difficulty; the research lab and the trade centre by their own rules; 0 while closed.
    // PreviewAddNum counts buildings not yet placed (1 for the build panel's preview).
    static float GetMaintainCostByTile(const state::TileData& Tile, int32_t PreviewAddNum, const state::GameData& city,
                                       MaintainState& maintain);
    // PreviewAddNum + built of the type - closed of the type, never below 0.
    static int32_t GetRunningBuildingCount(std::string_view BlockType, int32_t PreviewAddNum,
                                           const state::GameData& city, MaintainState& maintain);
    static int32_t GetCloseBuildingCount(std::string_view BlockType, const state::GameData& city,
                                         MaintainState& maintain);
    // Counts the closed or planned tiles of the type anew; called after one is opened or closed.
    static int32_t CalClosingCount(std::string_view BlockType, const state::GameData& city, MaintainState& maintain);
};

}  // namespace veltrane::economy
