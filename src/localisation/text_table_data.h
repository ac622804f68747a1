#pragma once

#include <span>
#include <string_view>

namespace veltrane::localisation {

struct TextEntry {
    std::string_view key;
    std::string_view value;
};

// One language's texts, keyed by text key; entries keep the order the keys were first met.
struct TextTableData {
    std::string_view code;
    std::span<const TextEntry> entries;
};

// One table per language column of the text spreadsheet, in column order. Generated at
// build time from data/Trans.xlsx; empty when the project has no such spreadsheet.
std::span<const TextTableData> GeneratedTextTables();

}  // namespace veltrane::localisation
