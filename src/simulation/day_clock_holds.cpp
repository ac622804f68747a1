#include "simulation/day_clock_holds.h"

#include <algorithm>

namespace veltrane::simulation {

void DayClockHolds::Set(std::string name, Flag holding) {
    auto it = std::ranges::find_if(flags_, [&](const auto& flag) { return flag.first == name; });
    if (it != flags_.end()) {
        it->second = std::move(holding);
    } else {
        flags_.emplace_back(std::move(name), std::move(holding));
    }
}

void DayClockHolds::Remove(std::string_view name) {
    std::erase_if(flags_, [&](const auto& flag) { return flag.first == name; });
}

std::optional<std::string_view> DayClockHolds::Holding() const {
    for (const auto& [name, holding] : flags_) {
        if (holding && holding()) return name;
    }
    return std::nullopt;
}

}  // namespace veltrane::simulation
