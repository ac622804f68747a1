#pragma once

// Pictograms for icons and badges, each drawn around the origin within about 18 pixels.

#include "draw.h"

#include <functional>
#include <optional>
#include <string_view>

namespace veltrane::assets::art {

using Glyph = std::function<void(cairo_t*, Rgb ink)>;

// The pictogram of a meaning ("Person", "Star", "Bolt" ...), or nothing for an unknown one.
std::optional<Glyph> FindGlyph(std::string_view meaning);

// Letters and figures in the bold face of the interface.
void TextGlyph(cairo_t* cr, std::string_view text, double size, Rgb ink);

}  // namespace veltrane::assets::art
