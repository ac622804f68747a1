#pragma once

#include "engine/draw_list.h"
#include "state/map_data.h"

namespace veltrane::app {

// A frame for a run with no map view: every tile of the map as a block of its terrain's colour,
// fitted into the screen. What a headless maintainer command shows its screenshot of.
engine::DrawList CityPreviewFrame(const state::MapData& map, engine::Vec2i screen);

}  // namespace veltrane::app
