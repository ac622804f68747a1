#pragma once

#include "tables/table_value.h"

#include <span>

namespace veltrane::tables {

// The ten planning-zone kinds the zoning window lists, in its order ("Man" last).
// Generated from data/FuncAreaData.xlsx.
struct FuncAreaStaticData {
    static std::span<const TableCategory> AllData();
};

}  // namespace veltrane::tables
