#pragma once

#include "map/tile_record_tool.h"
#include "simulation/growth_city.h"

namespace veltrane::simulation {

struct TourismState {
    map::SupplyMap IDAllHotelSupply;
    map::SupplyMap IDAlreadyHotelSupply;
};

// Tourism: shops draw tourists in proportion to their commerce, hotels offer beds; tourists keep
// yesterday's hotels where there is room, and the trips place the rest.
class GuanguangManager {
public:
    static constexpr float SmallHotelMax = 800;
    static constexpr float MidHotelMax = 1600;
    static constexpr float BigHotelMax = 3200;

    explicit GuanguangManager(const GrowthCity& world) : world_(world), state_(world.State<TourismState>()) {}

    void Update();
    void CalEnoughTiles();
    void CalNotEnoughTiles();

private:
    const GrowthCity& world_;
    TourismState& state_;
};

}  // namespace veltrane::simulation
