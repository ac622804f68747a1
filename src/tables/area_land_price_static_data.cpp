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

float AreaLandPriceStaticData::Threshold(std::string_view base_type, std::string_view wealth_level,
                                         std::int32_t density_level) {
    std::string key;
    key.reserve(base_type.size() + wealth_level.size() + 12);
    key.append(base_type).append(wealth_level).append(std::to_string(density_level));
    return Find(key).value_or(0.0f);
}

}  // namespace veltrane::tables
