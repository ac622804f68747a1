#pragma once

#include "state/sub_records.h"

#include <vector>

namespace veltrane::tables {

// The items of the city hall's development-point shop, in table order, none exchanged.
struct ExchangeBuildingStaticData {
    static const std::vector<state::ExchangeBuildingData>& AllData();
};

}  // namespace veltrane::tables
