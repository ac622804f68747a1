#pragma once

#include "state/game_data.h"
#include "state/system_data.h"
#include "state/tile_data.h"

#include <optional>
#include <string_view>

namespace veltrane::windows {

// Why the selected tile cannot be moved, as the alert's text key: the exchange research is not
// done, or the tile is still being built. None when the move window may open.
std::optional<std::string_view> MoveTileRefusal(const state::GameData& city, const state::SystemData& settings,
                                                const state::TileData& tile);

}  // namespace veltrane::windows
