/*
 * Extends the part list that localisation returns; a new context part of this library is added
 * here.
 */
#include "map/map_parts.h"

#include "localisation/localisation_parts.h"
#include "map/effect_range_id_data.h"
#include "map/map_hooks.h"
#include "map/map_tool.h"

namespace veltrane::map {

game::PartList MapParts() {
    game::PartList parts = localisation::LocalisationParts();
    parts.Add<EffectRangeIDData, MapTool, EconomyQueries, LandPriceHooks>();
    return parts;
}

}  // namespace veltrane::map
