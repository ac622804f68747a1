#pragma once

#include "state/game_data.h"
#include "state/tile_data.h"
#include "tables/demand_static_data.h"

#include <string_view>

namespace veltrane::simulation {

// Electricity and water: what one resident and one unit of commerce, goods and office space use,
// and what a tile uses in all.
struct PowerManager {
    static constexpr float PowerConsumeByOnePerson = 0.2f;
    static constexpr float WaterConsumeByOnePerson = 0.2f;
    static constexpr float PowerConsumeByOneCom = 0.25f;
    static constexpr float WaterConsumeByOneCom = 0.1f;
    static constexpr float PowerConsumeByOneMan = 0.4f;
    static constexpr float WaterConsumeByOneMan = 0.3f;
    static constexpr float PowerConsumeByOneOffice = 0.3f;
    static constexpr float WaterConsumeByOneOffice = 0.1f;

    // The tile's electricity use: its building's own (0 while closed or planned) and its
    // residents' and zone units'. Empty tiles and the city hall use nothing and keep their
    // recorded building use.
    static float CalPowerConsume(state::TileData& tile);
    static float CalWaterConsume(state::TileData& tile);
};

// What a tile's local demand needs of the growth passes: the consumption rules above and the
// city's trade records, which collect the demand by zone key.
class CityLocalDemand : public tables::LocalDemandServices {
public:
    explicit CityLocalDemand(state::GameData& city) : city_(city) {}

    float CalPowerConsume(state::TileData& tile) override { return PowerManager::CalPowerConsume(tile); }
    float CalWaterConsume(state::TileData& tile) override { return PowerManager::CalWaterConsume(tile); }
    void ModifyDemandFrom(std::string_view product, std::string_view zoneKey, float amount) override;

private:
    state::GameData& city_;
};

// The city's trade record of a product, or null while the city has none.
state::TradeData* FindTradeData(state::GameData& city, std::string_view product);

}  // namespace veltrane::simulation
