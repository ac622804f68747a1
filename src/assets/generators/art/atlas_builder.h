#pragma once

#include "assets/atlas_index.h"
#include "painters.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrane::assets::art {

// One sprite ready for packing: its name, the sheet it goes to, and its drawing.
struct SpriteEntry {
    std::string name;
    std::string sheet;
    Drawing drawing;
    bool fallback = false;
};

struct BuiltAtlas {
    AtlasIndex index;
    std::vector<std::vector<std::uint8_t>> pngs;  // the bytes of each page, in page order
};

// Cuts each drawing to its visible pixels, packs the sheets into pages of at most `maxSide`
// pixels a side (shelves by height, name order breaking ties, so the result depends on nothing
// but the drawings), shares the rectangle of identical pictures, and encodes the pages as PNG.
BuiltAtlas BuildAtlas(std::vector<SpriteEntry>& entries, int maxSide);

// The PNG bytes of a cairo image surface.
std::vector<std::uint8_t> EncodeSurfacePng(cairo_surface_t* surface);

}  // namespace veltrane::assets::art
