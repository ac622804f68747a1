/*
 * Turns wealth names and city demand figures into the values zone growth works with, the main one
 * being a signed daily change that is positive to grow and negative to shrink.
 */
#include "simulation/zone_demand.h"

#include "simulation/power_manager.h"

#include <algorithm>
#include <cmath>

namespace veltrane::simulation {

Wealth WealthOf(const state::TileData& tile) {
    if (tile.WealthLevel == "Low") return Wealth::Low;
    if (tile.WealthLevel == "Mid") return Wealth::Mid;
    if (tile.WealthLevel == "High") return Wealth::High;
    return Wealth::Other;
}

bool AllZeroDemand(const state::GameData& city) {
    for (const float demand :
         {city.LowPopAttr, city.MidPopAttr, city.HighPopAttr, city.LowComDemand, city.MidComDemand, city.HighComDemand,
          city.TotalGoodsDemandUnMet, city.TotalLowOfficeDemandUnmet, city.TotalMidOfficeDemandUnmet,
          city.TotalHighOfficeDemandUnmet}) {
        if (demand != 0) return false;
    }
    return true;
}

ZoneTarget ZoneGrowthTarget(const state::GameData& city, float unmet, float size, float blockLimit) {
    if (unmet < 0) return {std::max(unmet, -std::fabs(size)), false};
    const float room = blockLimit - size;
    // Shedding stops at the zone's own size: size 30 with limit 20 gives -10, while limit -10
    // gives room -40 and so -30.
    if (room < 0) return {std::fabs(room) > std::fabs(size) ? -std::fabs(size) : room, true};
    float change = unmet <= room ? unmet : room;
    if (!city.HaveTradeCenter()) {
        // Each min can only lower the change, so the scarcer of electricity and water decides.
        change = std::min(change, city.PowerRest() / PowerManager::PowerConsumeByOneOffice);
        change = std::min(change, city.WaterRest() / PowerManager::WaterConsumeByOneOffice);
    }
    return {change, false};
}

}  // namespace veltrane::simulation
