#pragma once

#include "map/effect_tool_v2.h"
#include "map/pollution_values.h"
#include "state/tile_data.h"

namespace veltrane::simulation {

// A tile's pollution: the industry that reaches it plus the "PollutionEffect" of every kind of
// building whose range covers it, each kind once.
struct PollutionManager : map::PollutionValues {
    // Recomputes and stores the tile's Pollution and returns it. A changed value re-derives the
    // tile's effects, whose health bonus beside mountains goes only to unpolluted tiles. An empty
    // tile that nothing covers any more is computed too, so it carries 0 and not the pollution of
    // the industry that once stood near it.
    static float CalPollution(state::TileData& tile, map::EffectTool_V2& effects);
};

}  // namespace veltrane::simulation
