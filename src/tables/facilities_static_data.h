#pragma once

#include "tables/table_value.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::tables {

// The facilities a tile can carry in its facility slots, by category. Generated from
// data/FacilitiesData.xlsx.
struct FacilitiesStaticData {
    static std::span<const TableCategory> AllData();
};

// The facility records by name, sharing the table's own records.
struct QuickFacilityData {
    // Makes sure the index is built (the title screen asks for it early).
    static void Genera();
    // Every facility name with its record, in table order (built on first use, never changed).
    static const std::vector<std::pair<std::string_view, const TableRecord*>>& Data();
    // The record of a facility, or nullptr for a name the table lacks (such as "Buoy",
    // which tiles also list among their facilities).
    static const TableRecord* Find(std::string_view name);
};

}  // namespace veltrane::tables
