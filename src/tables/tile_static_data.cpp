#include "tables/tile_static_data.h"

namespace veltrane::tables {
namespace {

struct DensityFigures {
    float living_space;
    float com_service;
    float good_produce;
};

constexpr DensityFigures kByDensity[] = {{80, 100, 200}, {50, 80, 150}, {30, 60, 130}, {20, 40, 100}};
constexpr DensityFigures kOtherDensity = {10, 30, 50};

const DensityFigures& FiguresOf(std::int32_t dev_density) {
    return dev_density >= 1 && dev_density <= 4 ? kByDensity[dev_density - 1] : kOtherDensity;
}

}  // namespace

float TileStaticData::LivingSpaceByDevDensity(std::int32_t dev_density) { return FiguresOf(dev_density).living_space; }

float TileStaticData::ComServiceByDevDensity(std::int32_t dev_density) { return FiguresOf(dev_density).com_service; }

float TileStaticData::GoodProduceByDevDensity(std::int32_t dev_density) { return FiguresOf(dev_density).good_produce; }

}  // namespace veltrane::tables
