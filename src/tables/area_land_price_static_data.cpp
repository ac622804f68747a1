/*
 * Finds land prices by a joined text key, scanning the table from the front and taking the first
 * match.
 */
#include "tables/area_land_price_static_data.h"

#include <string>

namespace veltrane::tables {

std::optional<float> AreaLandPriceStaticData::Find(std::string_view key) {
    for (const LandPriceEntry& entry : AllData()) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return std::nullopt;
}

float AreaLandPriceStaticData::Threshold(std::string_view baseType, std::string_view wealthLevel,
                                         std::int32_t densityLevel) {
    std::string key;
    // 12 covers any int32 as text, at most 11 characters ("-2147483648").
    key.reserve(baseType.size() + wealthLevel.size() + 12);
    key.append(baseType).append(wealthLevel).append(std::to_string(densityLevel));
    // A missing key and a stored 0 look alike here; Find tells them apart.
    return Find(key).value_or(0.0f);
}

}  // namespace veltrane::tables
