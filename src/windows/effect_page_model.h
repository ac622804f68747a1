#pragma once

#include "game/game_context.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <string>
#include <vector>

namespace veltrane::windows {

// One line of the effect page: the icon and its filled text.
struct EffectLine {
    std::string name;
    std::string iconPath;
    std::string text;
};

// What the effect page lists for the tile (EffectPageClass): the effects whose range covers it,
// the city-wide monument line once a monument tower stands, its competition awards and its
// facilities. The tile's saved effect list is read, never written: the monument line is added
// to what is shown only. Empty means the page shows its "no effect" label.
std::vector<EffectLine> EffectPageLines(game::GameContext& context, const state::GameData& city, const state::TileData& tile);

}  // namespace veltrane::windows
