#pragma once

#include <optional>
#include <string>

namespace veltrane::economy {

// How full the trade capacity is, as its bar is coloured: up to 80 %, below the warning rate, or
// at the warning rate and above (prices move from there).
enum class CapacityLoad { Easy, Near, Over };

// The trade capacity bar (TradeCenterWindowClass.SetColorBar): the label "used/capacity" in plain
// figures, the bar's width as the used share of the full width (never wider than full, never
// negative), and its load. Without a capacity the bar is 0 wide and keeps its colour (no load).
struct CapacityBar {
    std::string label;
    float width = 0;
    std::optional<CapacityLoad> load;
};
CapacityBar CapacityBarOf(float used, float capacity, float fullWidth);

}  // namespace veltrane::economy
