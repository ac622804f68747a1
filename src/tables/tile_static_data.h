#pragma once

#include <cstdint>

namespace veltrane::tables {

// A tile's area and its figures by development density.
struct TileStaticData {
    static constexpr float AreaPerGrid = 100.0f;

    static float LivingSpaceByDevDensity(std::int32_t devDensity);
    static float ComServiceByDevDensity(std::int32_t devDensity);
    static float GoodProduceByDevDensity(std::int32_t devDensity);
};

}  // namespace veltrane::tables
