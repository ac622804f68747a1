#pragma once

#include "engine/math.h"
#include <functional>
#include "state/system_data.h"
#include "state/tile_data.h"

namespace veltrane::view {

class BlockManager;

// The flat 2D map (_2DMapManager): a display mode of the settings in which every built tile is
// tinted with one colour for its zone kind and wealth instead of its ground art.
struct TwoDMap {
    // White while the flat map is off; else the palette colour of the tile's kind and wealth.
    static engine::Color GetTileColor(const state::SystemData& settings, const state::TileData& tile);
    // Turns the flat map on or off, writes the settings at once (through `save`) and redraws
    // every tile.
    static void Switch2DMap(state::SystemData& settings, const std::function<void()>& save, BlockManager& blocks);
};

}  // namespace veltrane::view
