/*
 * Computes a tile's traffic capacity from its level, bonus, nearby bus effects and block type;
 * FacilitiesSpecialEffectList must point to a list.
 */
#include "tables/traffic_static_data.h"

#include <algorithm>

namespace veltrane::tables {

float TrafficStaticData::TrafficChengzai(const state::TileData& tile, std::int32_t additionalLevel) {
    const float level = static_cast<float>(tile.NowLevel + additionalLevel);
    float capacity = tile.TrafficCapacityBonus + (2.0f * level) * (500.0f * level + 1000.0f);
    const auto& effects = *tile.FacilitiesSpecialEffectList;
    const auto nearBus = std::count_if(effects.begin(), effects.end(),
                                        [](const state::Text& effect) { return effect == "NearBus"; });
    if (nearBus >= 1) {
        capacity += 500.0f * static_cast<float>(nearBus);
    }
    // The factor covers bonus and bus share too: level 2, no bonus and one "NearBus" give 8500, so
    // "Com" yields 17000.
    if (tile.BlockType == "Com") {
        return 2.0f * capacity;
    }
    if (tile.BlockType == "Office") {
        return 1.5f * capacity;
    }
    return capacity;
}

}  // namespace veltrane::tables
