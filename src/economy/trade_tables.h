#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace veltrane::economy {

// A product with its unit price; the table's order gives the product ids 0 to 15.
struct ProductPrice {
    std::string_view name;
    int32_t unitPrice;
};

// The fixed tables of foreign trade.
struct TradeTables {
    static constexpr std::array<ProductPrice, 16> TradeCategoryUnitPrice{{
        {"Eletric", 2}, {"Water", 2}, {"Grain", 2}, {"Seafood", 3}, {"Planks", 4}, {"Flour", 4},
        {"CannedFood", 6}, {"Silicon", 6}, {"Iron", 7}, {"Oil", 8}, {"Fuel", 10}, {"Furniture", 12},
        {"Steel", 14}, {"Chip", 16}, {"Cellphone", 22}, {"Car", 30},
    }};
    static constexpr float ExportPriceRate = 0.8f;
    static constexpr float ImportPriceRate = 1.5f;

    // Processed product -> its raw material.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> MaterialRecord{{
        {"Flour", "Grain"}, {"Furniture", "Planks"}, {"CannedFood", "Seafood"}, {"Fuel", "Oil"},
        {"Steel", "Iron"}, {"Car", "Steel"}, {"Cellphone", "Chip"}, {"Chip", "Silicon"},
    }};
    // The raw material of a processed product; nothing for any other product.
    static std::optional<std::string_view> MaterialOf(std::string_view product);

    // Products whose producing building must stand on a tile holding that map resource.
    static constexpr std::array<std::string_view, 3> BuildingNeedResource{"Silicon", "Iron", "Oil"};
    // Building -> the terrain it must touch.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> NeedTerrianIndustry{{
        {"FishingPier", "Seaside"}, {"Sawmill", "Mountain"},
    }};

    // Trade capacity by trade-centre level, in units of 10000 (level 0: never built).
    static constexpr std::array<float, 13> TradeCapacityList{0, 3, 6, 10, 15, 24, 36, 50, 65, 80, 100, 125, 160};
    static constexpr int32_t TradeCenterMaxLevel = 10;
    // The share of the capacity from which the price factor applies and the windows warn.
    static constexpr float TradeWarningRate = 1.01f;
};

}  // namespace veltrane::economy
