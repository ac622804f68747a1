#include "simulation/growth_city.h"

#include "map/effect_tool_v2.h"
#include "simulation/city_services.h"

#include <algorithm>

namespace veltrane::simulation {

void GrowthCity::GrowZone(state::TileData& tile, float state::TileData::*size, std::string_view icon, float amount) const {
    if (tile.*size == 0 && tile.AllowBuild) StartBuilding(tile);
    tile.*size += amount;
    view.AddAniUpIcon(tile, icon, amount);
    hooks.UpgradeIcon(tile.BlockType_WithWealthLevel());
}

void GrowthCity::StartBuilding(state::TileData& tile) const {
    // A raised zone that emptied still spreads what its old building does, until this one replaces it.
    if (map::EffectTool_V2::Spreads(tile)) CityServices::Of(context).Effects().CalEffect(tile, false);
    tile.AllowBuild = false;
    tile.IsBuilding = true;
}

void GrowthCity::SpreadLandPrice(const state::TileData& tile, state::OrderedMap<int32_t, float>& raised) const {
    const int32_t rings = hooks.LandPriceRaidRange(tile);
    const float price = hooks.LandPriceRaid(tile);
    // Rings the table does not serve (a map whose table did not load) reach no tile.
    if (rings <= 0 || !ranges.Table() || !ranges.Table()->Holds(tile.ID, rings)) return;
    for (const int32_t id : ranges.ReturnGivenIDRangeID(tile.ID, rings)) raised[id] += price;
}

}  // namespace veltrane::simulation
