#pragma once

#include "tables/generators/xlsx_reader.h"

#include <string>
#include <utility>
#include <vector>

namespace veltrane::tables::generators {

// One language column of the text spreadsheet: its code and its texts by key, in the
// order the keys were first met.
struct TextTable {
    std::string code;
    std::vector<std::pair<std::string, std::string>> entries;
};

struct TextTables {
    std::vector<TextTable> languages;
    // One "{code} Page{sheet} ID重复:{key}" line per language for every repeated key.
    std::vector<std::string> duplicateMessages;
};

// Row 1 of the first sheet names the languages (columns 2 onwards); every sheet's rows
// from the second on give a key in column 1 and its text per language column. A row with
// no key adds nothing; a repeated key keeps its first text.
TextTables CollectTextTables(const std::vector<Sheet>& sheets);

// C++ source defining veltrane::localisation::GeneratedTextTables() over these tables.
std::string TextTablesSource(const std::vector<TextTable>& languages, const std::string& origin);

}  // namespace veltrane::tables::generators
