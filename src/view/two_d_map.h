#pragma once

#include "engine/math.h"
#include "state/system_data.h"
#include "state/tile_data.h"

namespace veltrane::view {

// The flat 2D map (_2DMapManager): a display mode of the settings in which every built tile is
// tinted with one colour for its zone kind and wealth instead of its ground art. The switch is
// the settings command of the flat-map key (startup::Switch2DMap), which redraws every tile.
struct TwoDMap {
    // White while the flat map is off; else the palette colour of the tile's kind and wealth.
    static engine::Color GetTileColor(const state::SystemData& settings, const state::TileData& tile);
};

}  // namespace veltrane::view
