/*
 * Moves each office tile toward its limit and the unmet demand of its wealth, then hands out the
 * land-price raises. Tiles are served in index order, and each change is booked on the city's
 * demand at once, so later tiles see what earlier ones left. The raises collect in
 * OfficePriceEffectDic during the walk and reach the tiles only in CalOfficeLandPrice_Temp.
 */
#include "simulation/office_manager.h"

#include "simulation/cal_in_out.h"
#include "simulation/power_manager.h"
#include "simulation/zone_demand.h"

#include <algorithm>
#include <cmath>

namespace veltrane::simulation {
namespace {

float& UnmetDemand(state::GameData& city, Wealth wealth, bool reading) {
    return ByWealth(wealth, city.TotalLowOfficeDemandUnmet, city.TotalMidOfficeDemandUnmet, city.TotalHighOfficeDemandUnmet,
                    reading ? city.TotalLowOfficeDemandUnmet : city.TotalHighOfficeDemandUnmet);
}

}  // namespace

void OfficeManager::CalEnoughTiles() {
    state_.OfficePriceEffectDic.clear();
    state::GameData& city = world_.city;
    for (size_t i = 0; i < world_.TileCount(); ++i) {
        state::TileData& tile = world_.Tile(i);
        // Cleared before the type check, so that tiles of other kinds also lose a flag from the
        // previous step. This is why the raises are written after the walk: a flag set during it
        // would be wiped on tiles still to come.
        tile.GetOfficeLandPrice = false;
        if (tile.BlockType != "Office" || tile.IsBlueprint) continue;
        const Wealth wealth = WealthOf(tile);
        const float size = tile.LocalOffice;
        const float unmet = UnmetDemand(city, wealth, true);
        const float room = tile.BlockLimit - size;
        float change = room;
        if (room >= 0) {
            change = unmet <= room ? unmet : room;
            if (!city.HaveTradeCenter() && change > CalInOut::CalAddSpeed(change)) {
                change = std::min({CalInOut::CalAddSpeed(change), city.PowerRest() / PowerManager::PowerConsumeByOneOffice,
                                   city.WaterRest() / PowerManager::WaterConsumeByOneOffice});
            }
        }
        float amount = 0;
        // Floor rounds away from zero for losses: a size of 2.5 that must go entirely gives -3,
        // hence the clamp to 0 below.
        if (!tile.IsBuilding) amount = std::floor(change < 0 ? std::max(change, -std::fabs(size)) : change);
        if (amount > 0) {
            world_.GrowZone(tile, &state::TileData::LocalOffice, "Office", amount);
            UnmetDemand(city, wealth, false) -= amount;
        }
        if (amount < 0) {
            tile.LocalOffice = std::max(size + amount, 0.0f);
            world_.view.AddAniDownIcon(tile, "Office", amount);
            UnmetDemand(city, wealth, false) -= amount;
        }
        world_.SpreadLandPrice(tile, state_.OfficePriceEffectDic);
    }
}

void OfficeManager::CalOfficeLandPrice_Temp() {
    for (const auto& [id, price] : state_.OfficePriceEffectDic) {
        if (state::TileData* tile = world_.TileById(id)) {
            tile->OfficeLandPrice_Temp = price;
            tile->GetOfficeLandPrice = true;
        }
    }
}

}  // namespace veltrane::simulation
