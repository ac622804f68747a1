#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrane::tables {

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
};

}  // namespace veltrane::tables
