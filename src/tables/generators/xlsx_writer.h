#pragma once

#include "tables/generators/xlsx_reader.h"

#include <string>
#include <vector>

namespace veltrane::tables::generators {

// The bytes of an Office Open XML workbook holding these sheets, every cell an inline string,
// which spreadsheet programs open and ReadWorkbook reads back cell for cell.
std::string WorkbookBytes(const std::vector<Sheet>& sheets);

}  // namespace veltrane::tables::generators
