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

}  // namespace veltrane::view
