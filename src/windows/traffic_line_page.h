#pragma once

#include "windows/switch_list.h"

#include <array>

namespace veltrane::windows {

// The six trip-line switches, in the order the page sets them.
inline constexpr std::array<SwitchEntry, 6> kTrafficLineSwitches{{
    {"WorkTrafficToggle", "通勤路线"},
    {"ComTrafficToggle", "购物路线"},
    {"ManTrafficToggle", "货运路线"},
    {"PrimaryTrafficToggle", "小学"},
    {"MiddleTrafficToggle", "中学"},
    {"UniversityTrafficToggle", "大学"},
}};

// The traffic-line page over the tile window while its traffic view is on: each trip kind on or
// off, or all six at once; every change redraws the selected tile's trip lines.
class TrafficLinePageClass final : public SwitchListClass {
public:
    TrafficLinePageClass(game::GameContext& context, std::function<void()> refreshGridWindow);
    void AllSelect() { SetAllToggleValue(true); }
    void NotAllSelect() { SetAllToggleValue(false); }
};

// The page ("TrafficLinePage"), hidden, under the tile window's root.
TrafficLinePageClass& BuildTrafficLinePage(engine::Engine& engine, engine::Object& gridWindow, game::GameContext& context,
                                           std::function<void()> refreshGridWindow);

}  // namespace veltrane::windows
