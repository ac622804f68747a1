#pragma once

#include "tables/generators/xlsx_reader.h"

#include <string>
#include <utility>
#include <vector>

namespace veltrane::tables::generators {

// The land-price thresholds of a sheet: every data row's key is its first three cells
// joined ("Res", "Low", "1" -> "ResLow1"), and every further filled column gives that key
// one value. Throws SheetContentError for a key given twice or a value that is no number.
std::vector<std::pair<std::string, float>> ReadLandPriceSheet(const Sheet& sheet, const std::string& label);

// C++ source defining `AreaLandPriceStaticData::AllData()`.
std::string LandPriceSource(const std::vector<std::pair<std::string, float>>& entries, const std::string& origin);

}  // namespace veltrane::tables::generators
