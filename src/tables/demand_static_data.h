#pragma once

#include "state/tile_data.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrane::tables {

// What a tile's demand needs of the growth passes and the trade model.
class LocalDemandServices {
public:
    virtual ~LocalDemandServices() = default;
    // The tile's power and water consumption (they also record the building's part on it).
    virtual float CalPowerConsume(state::TileData& tile) = 0;
    virtual float CalWaterConsume(state::TileData& tile) = 0;
    // Adds demand to the product's trade record under a zone key.
    virtual void ModifyDemandFrom(std::string_view product, std::string_view zoneKey, float amount) = 0;
};

// Per-resident consumption of the production pass and the fixed product ids.
struct DemandStaticData {
    static constexpr float FoodConsumeByOnePerson = 0.1f;
    static constexpr float FlourConsumeByOnePerson = 0.025f;
    static constexpr float PlanksConsumeByOnePerson = 0.025f;
    static constexpr float AquaticConsumeByOnePerson = 0.05f;
    static constexpr float CannedFoodConsumeByOnePerson = 0.015f;

    // The sixteen products by id, in the order of the trade price table.
    static constexpr std::array<std::string_view, 16> ProductID_To_Name{
        "Eletric", "Water",     "Grain", "Seafood", "Planks", "Flour",     "CannedFood", "Silicon",
        "Iron",    "Oil",       "Fuel",  "Furniture", "Steel", "Chip",     "Cellphone",  "Car"};

    // The id of a product name; nullopt for a name that is no product.
    static std::optional<std::int32_t> ProductName_To_ID(std::string_view product);

    // The tile's demand for a product in this production pass. A positive demand is also
    // added to the product's trade record under the tile's zone key and to the tile's
    // LocalDemandDict. A name that is no product demands nothing.
    static float GetLocalDemand(state::TileData& tile, std::string_view product, LocalDemandServices& services);
};

}  // namespace veltrane::tables
