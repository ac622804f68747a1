#pragma once

#include "simulation/growth_city.h"
#include "state/ordered_map.h"

#include <cstdint>

namespace veltrane::simulation {

struct OfficeState {
    state::OrderedMap<int32_t, float> OfficePriceEffectDic;
};

// Offices: every office tile grows toward the unmet office demand of its wealth, or shrinks when
// that demand is negative or the tile is above its limit, and hands its land-price raise on.
class OfficeManager {
public:
    explicit OfficeManager(const GrowthCity& world) : world_(world), state_(world.State<OfficeState>()) {}

    void Update() {
        CalEnoughTiles();
        CalOfficeLandPrice_Temp();
    }
    void CalEnoughTiles();
    void CalOfficeLandPrice_Temp();

private:
    const GrowthCity& world_;
    OfficeState& state_;
};

}  // namespace veltrane::simulation
