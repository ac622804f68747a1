#include "map/grid_geometry.h"

#include <cmath>

namespace veltrane::map {
namespace {

// Halves away from zero; NaN gives 0 and values beyond kFarthestCell stop there, so a pointer
// far off the map still yields a cell (one that holds no tile) whose neighbours are cells too.
int32_t RoundToCell(float value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::round(static_cast<double>(value));
    constexpr double farthest = kFarthestCell;
    if (rounded <= -farthest) return -kFarthestCell;
    if (rounded >= farthest) return kFarthestCell;
    return static_cast<int32_t>(rounded);
}

}  // namespace

Cell PositionToXY(float x, float y, float /*z*/) {
    const int32_t column = RoundToCell(x / XGap);
    const float shifted = IsOddColumn(column) ? y + YGap * 0.5f : y;
    return {column, RoundToCell(shifted / YGap)};
}

std::string CellKey(Cell c) {
    return std::to_string(c.x) + "+" + std::to_string(c.y);
}

}  // namespace veltrane::map
