#include "map/grid_geometry.h"

#include <cmath>
#include <limits>

namespace veltrane::map {
namespace {

// Halves away from zero; NaN gives 0 and values beyond the int range stop at its ends, so a
// pointer far off the map still yields a cell (one that holds no tile).
int32_t RoundToCell(float value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::round(static_cast<double>(value));
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    if (rounded <= lowest) return std::numeric_limits<int32_t>::min();
    if (rounded >= highest) return std::numeric_limits<int32_t>::max();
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
