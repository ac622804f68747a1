/*
 * Serves three figures per development density from one table, so the public functions share a
 * single range rule in FiguresOf.
 */
#include "tables/tile_static_data.h"

namespace veltrane::tables {
namespace {

struct DensityFigures {
    float livingSpace;
    float comService;
    float goodProduce;
};

constexpr DensityFigures kByDensity[] = {{80, 100, 200}, {50, 80, 150}, {30, 60, 130}, {20, 40, 100}};
constexpr DensityFigures kOtherDensity = {10, 30, 50};

// Density 1 reads row 0 and density 4 reads row 3. Values outside that range, such as 0 or 5, get
// {10, 30, 50}.
const DensityFigures& FiguresOf(std::int32_t devDensity) {
    return devDensity >= 1 && devDensity <= 4 ? kByDensity[devDensity - 1] : kOtherDensity;
}

}  // namespace

float TileStaticData::LivingSpaceByDevDensity(std::int32_t devDensity) { return FiguresOf(devDensity).livingSpace; }

float TileStaticData::ComServiceByDevDensity(std::int32_t devDensity) { return FiguresOf(devDensity).comService; }

float TileStaticData::GoodProduceByDevDensity(std::int32_t devDensity) { return FiguresOf(devDensity).goodProduce; }

}  // namespace veltrane::tables
