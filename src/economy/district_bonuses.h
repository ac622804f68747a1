#pragma once

#include <array>
#include <string_view>

namespace veltrane::economy {

// A compound district kind with the income bonus it gives its tiles, in percent.
struct DistrictIncomeBonus {
    std::string_view kind;
    float percent;
};

// The income bonuses of the compound districts, in table order. A district's kind is also an
// effect name on each of its tiles.
inline constexpr std::array<DistrictIncomeBonus, 7> RangeIncomeDict{{
    {"CommunityStreet", 20.0f},
    {"CreativePark", 20.0f},
    {"TradeArea", 25.0f},
    {"LuxuryCom", 30.0f},
    {"LuxuryRes", 25.0f},
    {"InnovationValley", 25.0f},
    {"CBD", 40.0f},
}};

}  // namespace veltrane::economy
