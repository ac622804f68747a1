#pragma once

#include "map/tile_record_tool.h"
#include "simulation/growth_city.h"
#include "state/tile_data.h"

#include <cstdint>

namespace veltrane::simulation {

// The industry step's supply maps and its counts by technology level.
struct IndustryState {
    map::SupplyMap ManTileCanSupplyGood_ByID;
    map::SupplyMap ManTileAlreadySupplyGood_ByID;
    int32_t LowTechIndustryCount = 0;
    int32_t MidTechIndustryCount = 0;
    int32_t HighTechIndustryCount = 0;
    float LowTechIndustryGoodsProduce = 0;
    float MidTechIndustryGoodsProduce = 0;
    float HighTechIndustryGoodsProduce = 0;
};

// Industry: every industrial tile grows toward the unmet goods demand by delivering to the
// commercial tiles it reaches, or sheds unsold goods; then each commercial tile re-matches its
// suppliers and every industrial tile keeps exactly what its customers take.
class ManManager_V2 {
public:
    explicit ManManager_V2(const GrowthCity& world) : world_(world), state_(world.State<IndustryState>()) {}

    void Update();
    void CalEnoughTiles();
    void CalNotEnoughTiles();
    // Drops the goods links of a commercial tile whose supplier no longer reaches it, on both sides.
    void IsComInSupplyRange(state::TileData& Tile);

private:
    void Deliver(state::TileData& tile, float amount);

    const GrowthCity& world_;
    IndustryState& state_;
};

}  // namespace veltrane::simulation
