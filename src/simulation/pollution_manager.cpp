/*
 * Adds building effects to the tile's industry pollution, stores the sum and refreshes the tile's
 * effects only when the stored value changed.
 */
#include "simulation/pollution_manager.h"

#include "tables/block_static_data.h"

#include <algorithm>

namespace veltrane::simulation {

float PollutionManager::CalPollution(state::TileData& tile, map::EffectTool_V2& effects) {
    using tables::BlockStaticData;
    float total = tile.ManPollution;
    for (const state::Text& name : *tile.GuihuaSpecialEffectList_NoRepeat) {
        if (!BlockStaticData::IsCatalogueBuilding(name.view())) continue;
        total += BlockStaticData::FindBigBuildingData(name.view()).Float32("PollutionEffect");
    }
    // Effects may be negative: 10 from industry and -15 from buildings store 0.
    const float pollution = std::max(total, 0.0f);
    const float old = tile.Pollution;
    // Stored first, so the effects update sees the new value.
    tile.Pollution = pollution;
    if (pollution != old) effects.TileEffectUpdate(tile);
    return pollution;
}

}  // namespace veltrane::simulation
