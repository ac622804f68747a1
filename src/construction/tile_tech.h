#pragma once

#include "game/command.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace veltrane::construction {

class Worksite;

// Technologies on tiles (GridUpgradeWindowClass): researched items that a tile of the building
// they upgrade may switch on or off.
struct TileTechnologies {
    // Why the technology cannot be switched on the tile now, or nothing.
    static std::optional<game::Refusal> SwitchRefusal(const Worksite& site, int32_t tileId, std::string_view TechName);
    // Switches the technology on or off: effects withdrawn and pushed again around the change, and
    // every tile of the type following when the type's technologies are kept in sync.
    static void Switch(Worksite& site, state::TileData& tile, std::string_view TechName, bool on);

    // The switch that keeps every tile of the type on the same technologies: set either way, the
    // other tiles of the type then take the tile's (GridUpgradeWindowClass's SyncAllUpgradeToggle).
    static void SetSyncAll(Worksite& site, state::TileData& tile, bool on);

    // A new tile of a type whose technologies are kept in sync takes those of the type's first
    // tile (GridUpgradeWindowClass.NewTileSyncCheck).
    static void NewTileSyncCheck(const state::GameData& city, state::TileData& tile);
};

}  // namespace veltrane::construction
