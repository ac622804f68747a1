#pragma once

#include "simulation/growth_city.h"
#include "state/ordered_map.h"
#include "state/tile_data.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace veltrane::simulation {

using ProductTotals = state::OrderedMap<std::string, float>;

// The production pass's running sums, and the last finished pass's for display.
struct ProduceState {
    ProductTotals TotalProduceDict;
    ProductTotals TotalQualityDict;
    ProductTotals TotalDemandDict;
    ProductTotals MaintainCostDict;
    ProductTotals TotalProduceDict_ForDisPlay;
    ProductTotals TotalDemandDict_ForDisPlay;
    ProductTotals MaintainCostDict_ForDisPlay;
    float TotalGoodProduce = 0;
    float TotalGoodDemand = 0;
};

// The buildings whose output depends on the terrain around them, with that terrain.
struct TerrainIndustry {
    std::string_view building;
    std::string_view terrain;
};
inline constexpr std::array<TerrainIndustry, 2> kNeedTerrianIndustry{{{"FishingPier", "Seaside"}, {"Sawmill", "Mountain"}}};

// Production and local demand: what every built tile makes and needs of the sixteen products,
// summed for the city. The city's totals change only when a pass finishes, so readers never see
// a pass half done.
class ProduceManager {
public:
    explicit ProduceManager(const GrowthCity& world) : world_(world), state_(world.State<ProduceState>()) {}

    void Update_Pre();
    static bool IsValidTile(const state::TileData& tile) { return tile.BlockType != "none"; }
    void Update(state::TileData& tile);
    // The tile's amount of one product of its building (the base amount at `index`).
    float CalProduceValue(state::TileData& tile, std::span<const float> ProductsValue, size_t index,
                          std::string_view productName) const;
    void Update_Finish();

private:
    void Produce(state::TileData& tile, std::string_view product, float amount);

    const GrowthCity& world_;
    ProduceState& state_;
};

}  // namespace veltrane::simulation
