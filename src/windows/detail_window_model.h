#pragma once

#include "construction/worksite.h"
#include "game/game_context.h"
#include "state/tile_data.h"

#include <string>
#include <vector>

namespace veltrane::windows {

// What a row of the detail window does with its button.
enum class DetailButton { None, RaiseDensity, ResetCustomers, ResetBuyers, Satisfaction };

// One row of the tile detail window (GridDetailWindowClass): found by its name, its key's text
// key, the value as shown, a sub-row of the one above it or not, the value's tooltip key.
struct DetailRow {
    std::string name;
    std::string key;
    std::string value;
    bool sub = false;
    std::string tip;
    DetailButton button = DetailButton::None;
    // The button's picture under "Icon/UI/", or "" for its plain mark.
    std::string picture;
    // "Red", "Yellow", "Green" or "" for the row's own colour.
    std::string valueColour;
};

struct DetailView {
    std::vector<DetailRow> rows;
    // Shown above density level 1.
    bool densityDown = false;
    std::string honour;
};
DetailView DetailViewOf(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile);

}  // namespace veltrane::windows
