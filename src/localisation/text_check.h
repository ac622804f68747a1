#pragma once

#include "localisation/text_table_data.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::localisation {

struct TextCheckReport {
    std::size_t keyCount = 0;                                   // rows of the Simplified Chinese table
    std::vector<std::pair<std::string, std::size_t>> tableRows;  // rows per language, in column order
    std::vector<std::string> faults;                            // one line per fault; empty when sound
};

// Checks the five text tables against each other and against the fixed texts: the same keys
// in the same order, each row with exactly the placeholders of its Chinese text, no raw line
// feed, no empty text but the allowed ones, balanced tags, and every text the design fixes.
TextCheckReport CheckTextTables(std::span<const TextTableData> tables);

}  // namespace veltrane::localisation
