#pragma once

#include "tables/generators/xlsx_reader.h"
#include "tables/record_schema.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veltrane::tables::generators {

// One value of a record as read from its cell, before it becomes source.
struct CellValue {
    ValueKind kind = ValueKind::Null;
    std::int32_t int32 = 0;
    float float32 = 0.0f;
    std::string text;
    std::vector<std::string> texts;
    std::vector<float> floats;
};

struct SheetRecord {
    std::vector<CellValue> values;  // one per schema key, in schema order
};

struct SheetCategory {
    std::string name;
    std::vector<SheetRecord> records;
};

// The records of a record sheet by category. Row 1 holds the keys: column 1 the first,
// column 2 the second, column 3 is a free note column that is skipped, and the rest follow
// in schema order. Every data row becomes one record of the category in its column 1;
// each category's rows must stand together. Throws SheetContentError naming the cell
// for anything the schema does not allow, and for a name used twice.
std::vector<SheetCategory> ReadRecordSheet(const Sheet& sheet, std::span<const SchemaKey> schema,
                                           const std::string& label);

// C++ source defining `std::span<const TableCategory> CLASS::AllData()`, with CLASS
// declared in `header`.
std::string RecordTableSource(const std::vector<SheetCategory>& categories, std::span<const SchemaKey> schema,
                              const std::string& className, const std::string& header, const std::string& origin);

}  // namespace veltrane::tables::generators
