#pragma once

#include "tables/generators/xlsx_reader.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::tables::generators {

// The columns of every text workbook: the key, then one column per language.
inline const std::vector<std::string> kTextColumns{"Key", "SC", "TC", "EN", "DE", "JP"};

// Rows of tab-separated text, one a line: the key and then one text per language column, with
// "\n", "\t" and "\\" standing for a line feed, a tab and a backslash (as textconv shows them).
// A line with the wrong number of fields, or a key given twice, is an error naming its line.
std::vector<std::vector<std::string>> ParseTextRows(std::string_view tsv, const std::string& label);

// The text workbook with these rows added; a row whose key the workbook holds replaces that row.
// An empty list of sheets makes a new workbook with one sheet "Texts" and the column header.
std::vector<Sheet> WithTextRows(std::vector<Sheet> sheets, const std::vector<std::vector<std::string>>& rows,
                                const std::string& label);

}  // namespace veltrane::tables::generators
