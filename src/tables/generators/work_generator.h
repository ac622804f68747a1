#pragma once

#include "tables/generators/xlsx_reader.h"

#include <string>
#include <utility>
#include <vector>

namespace veltrane::tables::generators {

// The job coefficients of a sheet: for every data row and every column from the second
// whose cell is filled, one member named by the row's first cell, "_" and the column's
// header ("LowComLowWork" under "Level1" -> "LowComLowWork_Level1"). Empty cells give no
// member. Throws SheetContentError for a name that is no identifier, a name given twice
// or a value that is no number.
std::vector<std::pair<std::string, float>> ReadWorkSheet(const Sheet& sheet, const std::string& label);

// A C++ header defining struct WorkStaticData: the twelve fixed demand ratios, then the
// coefficients, each a static constexpr float, and kWorkStaticDataMembers listing all of
// them in declaration order.
std::string WorkHeaderSource(const std::vector<std::pair<std::string, float>>& coefficients, const std::string& origin);

}  // namespace veltrane::tables::generators
