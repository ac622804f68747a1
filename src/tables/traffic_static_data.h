#pragma once

#include "state/tile_data.h"

#include <cstdint>

namespace veltrane::tables {

struct TrafficStaticData {
    // A tile's traffic capacity at its density level plus `additionalLevel`: the bonus plus
    // 2L x (500L + 1000), 500 more per "NearBus" effect, doubled for commerce and
    // one and a half times for offices.
    static float TrafficChengzai(const state::TileData& tile, std::int32_t additionalLevel);
};

}  // namespace veltrane::tables
