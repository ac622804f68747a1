#pragma once

#include "state/sub_records.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace veltrane::tables {

// The research lab's catalogue: one-time items and super projects, and the lab's jobs
// at each lab level. Cities work on copies of these items, never on the items here.
struct ResearchStaticData {
    // The 26 one-time items in table order.
    static const std::vector<state::ResearchData>& OneTimeData();
    // The 6 super projects in table order.
    static const std::vector<state::ResearchData>& SuperProjectData();
    // The one-time item of that name, or nullptr.
    static const state::ResearchData* FindOneTime(std::string_view name);

    // The lab's low-, mid- and high-class jobs at lab level 1 to 10; nullptr for any
    // other level.
    static const std::array<std::int32_t, 3>* ResearchLabWorkerNum_ByLevel(std::int32_t labLevel);
};

}  // namespace veltrane::tables
