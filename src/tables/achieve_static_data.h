#pragma once

#include "state/sub_records.h"

#include <vector>

namespace veltrane::tables {

// The forty achievements in display order, none complete. The achievement service makes
// the settings' achievement list from these and keeps the earned state there.
struct AchieveStaticData {
    static const std::vector<state::AchieveData>& AllData();
};

}  // namespace veltrane::tables
