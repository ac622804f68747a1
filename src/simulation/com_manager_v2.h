#pragma once

#include "map/tile_record_tool.h"
#include "simulation/growth_city.h"
#include "state/ordered_map.h"

#include <cstdint>

namespace veltrane::simulation {

// The commerce step's supply maps by wealth and the land-price raise it spreads.
struct CommerceState {
    map::SupplyMap IDAllLowComSupply;
    map::SupplyMap IDAllMidComSupply;
    map::SupplyMap IDAllHighComSupply;
    map::SupplyMap IDAlreadyLowComSupply;
    map::SupplyMap IDAlreadyMidComSupply;
    map::SupplyMap IDAlreadyHighComSupply;
    state::OrderedMap<int32_t, float> ComPriceEffectDic;
};

// Commerce: every shop grows toward the unmet commerce demand of its wealth by taking customers
// among the homes of that wealth that reach it, or sheds what nobody takes; the homes then
// re-match their shops, the trips link the rest, and the shops' land-price raise is handed on.
class ComManager_V2 {
public:
    explicit ComManager_V2(const GrowthCity& world) : world_(world), state_(world.State<CommerceState>()) {}

    void Update();
    void CalEnoughTiles();
    void CalNotEnoughTiles();
    void CalComLandPrice_Temp();

private:
    void TakeCustomers(state::TileData& shop, float amount);

    const GrowthCity& world_;
    CommerceState& state_;
};

}  // namespace veltrane::simulation
