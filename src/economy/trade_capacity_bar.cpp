#include "economy/trade_capacity_bar.h"

#include "economy/economy_services.h"
#include "economy/trade_tables.h"

#include <algorithm>
#include <cmath>

namespace veltrane::economy {

CapacityBar CapacityBarOf(float used, float capacity, float fullWidth) {
    CapacityBar bar;
    bar.label = PlainFigure(used) + "/" + PlainFigure(capacity);
    if (!(capacity > 0)) return bar;
    const float ratio = used / capacity;
    // A damaged figure (not a number) draws an empty bar, a negative one no bar running left.
    if (std::isnan(ratio)) return bar;
    bar.width = std::clamp(ratio * fullWidth, 0.0f, fullWidth);
    if (static_cast<double>(ratio) <= 0.8) {
        bar.load = CapacityLoad::Easy;
    } else if (ratio < TradeTables::TradeWarningRate) {
        bar.load = CapacityLoad::Near;
    } else {
        bar.load = CapacityLoad::Over;
    }
    return bar;
}

}  // namespace veltrane::economy
