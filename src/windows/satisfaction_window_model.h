#pragma once

#include "construction/worksite.h"
#include "engine/math.h"
#include "state/tile_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::windows {

// One line of the satisfaction breakdown (SatisfactionWindowClass) per kind of need, in the order
// of the kind lists: shown when the tile needs it, its figures supplied/needed with the share,
// the bar's fill (0 to 1) and colour ("Red", "Yellow" or "Green").
struct SatisfactionLine {
    std::string kind;
    std::string icon;
    bool shown = false;
    std::string figures;
    float fill = 0;
    std::string colour;
};
// The fourteen kinds, without repeats, in first-seen order.
std::vector<std::string_view> SatisfactionKinds();
// The satisfaction colours by their names; "" is none of them.
std::optional<engine::Color> SatisfactionColourOf(std::string_view name);
std::vector<SatisfactionLine> SatisfactionLinesOf(const construction::Worksite& site, const state::TileData& tile);

}  // namespace veltrane::windows
