#pragma once

#include "tables/table_value.h"

#include <span>
#include <string_view>

namespace veltrane::tables {

// The building catalogue: the ten planning zones and the 57 buildings, by category in
// the order every reader walks them. Generated from data/BigBuildingData.xlsx.
struct BigBuildStaticData {
    static std::span<const TableCategory> AllData();

    // Every record in catalogue order, categories one after the other.
    template <typename Visit>
    static void ForEachRecord(Visit visit) {
        for (const TableCategory& category : AllData()) {
            for (const TableRecord& record : category.records) {
                visit(record);
            }
        }
    }
};

}  // namespace veltrane::tables
