#pragma once

#include <string>
#include <vector>

namespace veltrane::tables::test_support {

// Rows of a "| a | "b" | 1,000 |" table: cells trimmed, quotes around texts removed.
std::vector<std::vector<std::string>> FigureRows(const char* text);

// A figure as written in such a table ("1,200,000", "-1", "0.05").
float Figure(const std::string& cell);

}  // namespace veltrane::tables::test_support
