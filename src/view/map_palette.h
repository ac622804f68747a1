#pragma once

#include "engine/math.h"

#include <optional>
#include <string_view>

namespace veltrane::view {

// The colours of the game's palette that the map paints with (ColorData): the zone colours of the
// flat map and the districts, the trip trails, Gold, Orange and TextRed. All opaque.
std::optional<engine::Color> MapPaletteColour(std::string_view name);

// A palette colour the map relies on; white for a name that is not one.
engine::Color PaletteColour(std::string_view name);

// RangeManager.RangeColorDict: the colour of a district kind, from the palette or its own; none
// for a kind the table gives no colour.
std::optional<engine::Color> DistrictColour(std::string_view kind);

}  // namespace veltrane::view
