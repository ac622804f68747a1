#pragma once

#include "tables/generators/xlsx_reader.h"

#include <string>
#include <vector>

namespace veltrane::tables::generators {

// Every non-empty cell as one "Sheet!A1<TAB>text" line, sheets in workbook order and
// cells row by row, for a line diff of two workbooks. Line breaks, tabs and backslashes
// inside a cell are written as \n, \t and \\ so each cell stays on its own line.
std::string WorkbookAsText(const std::vector<Sheet>& sheets);

}  // namespace veltrane::tables::generators
