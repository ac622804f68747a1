#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace veltrane::tables {

struct LandPriceEntry {
    std::string_view key;
    float value;
};

// The land price a residential, commercial or office zone tile needs at a wealth and
// density level, keyed base type + wealth + level ("ResLow1", "OfficeHigh4"). Generated
// from data/AreaLandPrice.xlsx.
struct AreaLandPriceStaticData {
    static std::span<const LandPriceEntry> AllData();

    // The value under `key`, or nullopt.
    static std::optional<float> Find(std::string_view key);

    // The threshold of a zone base type ("Res", "Com", "Office") at a wealth level and a
    // density level; 0 where the table has none (industry, levels outside 1 to 4).
    static float Threshold(std::string_view baseType, std::string_view wealthLevel, std::int32_t densityLevel);
};

}  // namespace veltrane::tables
