/*
 * Reads a spreadsheet into typed records under a schema, then writes those records as constexpr
 * C++ arrays. ReadRecordSheet checks the header, groups rows into categories and sends each schema
 * cell through ParseCell, which throws with the cell's position on bad content. RecordTableSource
 * takes that result and must be given the same schema, because it pairs values with keys by index.
 * It gathers lists, records and categories in separate buffers, so that arrays can be emitted
 * before the code that refers to them.
 */
#include "tables/generators/record_table_generator.h"

#include "tables/generators/cell_parsing.h"
#include "tables/generators/source_writer.h"

#include <unordered_set>

namespace veltrane::tables::generators {
namespace {

// Spreadsheet column of the schema key at `index`: the third column is the note column.
std::size_t ColumnOfKey(std::size_t index) { return index < 2 ? index : index + 1; }

// A row of empty strings counts as empty just like a row without cells, but a cell holding only
// spaces makes the row count as filled.
bool RowIsEmpty(const std::vector<std::string>& row) {
    for (const std::string& cell : row) {
        if (!cell.empty()) {
            return false;
        }
    }
    return true;
}

// Converts one cell to the kind its schema key asks for. The result's kind tells which of the
// value fields is filled; the others keep their defaults.
CellValue ParseCell(const std::string& text, const SchemaKey& key, const std::string& where) {
    // The lambda only throws. Its CellValue return type lets the cases below write "return
    // fail(...)" and leave the switch in one statement.
    auto fail = [&](const std::string& expected) -> CellValue {
        throw SheetContentError(where + ": \"" + std::string(key.key) + "\" must be " + expected + ", found \"" + text +
                                "\"");
    };
    CellValue value;
    value.kind = key.kind;
    // This comes before the switch, so for a nullable Text key the cell "null" becomes Null rather
    // than the four-letter text. An empty cell is not null: it goes on to the rules of its kind.
    if (key.nullAllowed && text == "null") {
        value.kind = ValueKind::Null;
        return value;
    }
    switch (key.kind) {
        case ValueKind::Null:
            if (text != "null") {
                return fail("\"null\"");
            }
            break;
        case ValueKind::Text:
            value.text = text;
            break;
        case ValueKind::Int32: {
            const auto number = ParseInt32(text);
            if (!number) {
                return fail("a whole number (int32)");
            }
            value.int32 = *number;
            break;
        }
        case ValueKind::Float32: {
            const auto number = ParseFloat32(text);
            if (!number) {
                return fail("a number (float32)");
            }
            value.float32 = *number;
            break;
        }
        case ValueKind::TextList:
            if (text.empty()) {
                return fail("a comma-separated list of names or \"null\"");
            }
            value.texts = SplitList(text);
            for (const std::string& item : value.texts) {
                if (item.empty()) {
                    return fail("a comma-separated list of names or \"null\"");
                }
            }
            break;
        case ValueKind::FloatList:
            // An empty cell splits into one empty item, which ParseFloat32 rejects, so this case
            // needs no emptiness test of its own.
            for (const std::string& item : SplitList(text)) {
                const auto number = ParseFloat32(item);
                if (!number) {
                    return fail("a comma-separated list of numbers or \"null\"");
                }
                value.floats.push_back(*number);
            }
            break;
    }
    return value;
}

// Gives the initialiser expression for one value. listId matters only for the two list kinds and
// must be the number of the array the caller has just written for this value.
std::string ValueSource(const CellValue& value, std::size_t listId) {
    switch (value.kind) {
        case ValueKind::Null:
            return "TableValue::Null()";
        case ValueKind::Int32:
            return "TableValue::Int32(" + std::to_string(value.int32) + ")";
        case ValueKind::Float32:
            return "TableValue::Float32(" + FloatLiteral(value.float32) + ")";
        case ValueKind::Text:
            return "TableValue::Text(" + CppStringLiteral(value.text) + "sv)";
        case ValueKind::TextList:
            return "TableValue::TextList(kList" + std::to_string(listId) + ")";
        case ValueKind::FloatList:
            return "TableValue::FloatList(kList" + std::to_string(listId) + ")";
    }
    return {};
}

}  // namespace

std::vector<SheetCategory> ReadRecordSheet(const Sheet& sheet, std::span<const SchemaKey> schema,
                                           const std::string& label) {
    const std::string prefix = label + ": " + sheet.name + "!";
    // Data cells are later found by position alone, so every key's header must match before any
    // row is read. The note column is no key's column and its header may say anything.
    for (std::size_t index = 0; index < schema.size(); ++index) {
        const std::size_t column = ColumnOfKey(index);
        if (sheet.Cell(0, column) != schema[index].key) {
            throw SheetContentError(prefix + CellReference(0, column) + ": the header must be \"" +
                                    std::string(schema[index].key) + "\", found \"" + sheet.Cell(0, column) + "\"");
        }
    }
    // One past the last key's column: with five keys the last one (index 4) sits in column 5, and
    // width is 6.
    const std::size_t width = ColumnOfKey(schema.size());
    // The value schema.size() stands for "no Name key", in which case the uniqueness check below
    // is skipped.
    std::size_t nameIndex = schema.size();
    for (std::size_t index = 0; index < schema.size(); ++index) {
        if (schema[index].key == "Name") {
            nameIndex = index;
        }
    }

    std::vector<SheetCategory> categories;
    std::unordered_set<std::string> names;
    for (std::size_t row = 1; row < sheet.rows.size(); ++row) {
        if (RowIsEmpty(sheet.rows[row])) {
            continue;
        }
        // A filled cell beyond the schema would otherwise be dropped silently, so it stops the
        // run.
        for (std::size_t column = width; column < sheet.rows[row].size(); ++column) {
            if (!sheet.rows[row][column].empty()) {
                throw SheetContentError(prefix + CellReference(row, column) + ": a cell right of the last column \"" +
                                        std::string(schema.back().key) + "\"");
            }
        }
        const std::string& category = sheet.Cell(row, 0);
        if (category.empty()) {
            throw SheetContentError(prefix + CellReference(row, 0) + ": the row has no category");
        }
        // A new category starts when the name differs from the last one. For rows A, B, A the
        // third row differs from B, and the search then finds the earlier A and throws. Blank rows
        // in between do not split a category, as they were skipped above.
        if (categories.empty() || categories.back().name != category) {
            for (const SheetCategory& earlier : categories) {
                if (earlier.name == category) {
                    throw SheetContentError(prefix + CellReference(row, 0) + ": the rows of category \"" + category +
                                            "\" must stand together, but \"" + categories.back().name +
                                            "\" rows come between them");
                }
            }
            categories.push_back({category, {}});
        }
        SheetRecord record;
        for (std::size_t index = 0; index < schema.size(); ++index) {
            const std::size_t column = ColumnOfKey(index);
            record.values.push_back(ParseCell(sheet.Cell(row, column), schema[index], prefix + CellReference(row, column)));
        }
        if (nameIndex < schema.size()) {
            const std::string& name = record.values[nameIndex].text;
            // Names must be unique across the whole sheet, not just within a category; insert
            // reports false for a name already seen.
            if (!names.insert(name).second) {
                throw SheetContentError(prefix + CellReference(row, ColumnOfKey(nameIndex)) + ": the name \"" + name +
                                        "\" is used twice");
            }
        }
        // The reference to the name points into this record, so the move has to come after its
        // last use.
        categories.back().records.push_back(std::move(record));
    }
    return categories;
}

std::string RecordTableSource(const std::vector<SheetCategory>& categories, std::span<const SchemaKey> schema,
                              const std::string& className, const std::string& header, const std::string& origin) {
    // Each buffer collects one level of the output. List arrays are named by records, records by
    // categories and categories by the final table, so the buffers are joined in that order at the
    // end.
    std::string lists;
    std::string records;
    std::string categoryLists;
    std::string table;
    // Both counters run on across categories, which keeps the kList and kRecord names unique
    // within the generated source.
    std::size_t listId = 0;
    std::size_t recordId = 0;
    for (std::size_t category = 0; category < categories.size(); ++category) {
        const std::string categoryArray = "kCategory" + std::to_string(category);
        categoryLists += "constexpr TableRecord " + categoryArray + "[] = {\n";
        for (const SheetRecord& record : categories[category].records) {
            const std::string recordArray = "kRecord" + std::to_string(recordId++);
            records += "constexpr TableEntry " + recordArray + "[] = {\n";
            for (std::size_t index = 0; index < schema.size(); ++index) {
                const CellValue& value = record.values[index];
                // A list becomes a named array of its own ahead of the records, and the entry
                // refers to it by name.
                if (value.kind == ValueKind::TextList) {
                    lists += "constexpr std::string_view kList" + std::to_string(listId) + "[] = {";
                    for (std::size_t item = 0; item < value.texts.size(); ++item) {
                        lists += (item == 0 ? "" : ", ") + CppStringLiteral(value.texts[item]) + "sv";
                    }
                    lists += "};\n";
                } else if (value.kind == ValueKind::FloatList) {
                    lists += "constexpr float kList" + std::to_string(listId) + "[] = {";
                    for (std::size_t item = 0; item < value.floats.size(); ++item) {
                        lists += (item == 0 ? "" : ", ") + FloatLiteral(value.floats[item]);
                    }
                    lists += "};\n";
                }
                records += "    {" + CppStringLiteral(schema[index].key) + "sv, " + ValueSource(value, listId) + "},\n";
                // The counter moves on only after ValueSource has used it, so entry and array
                // share a number: the first list is kList0, the next kList1. Other kinds use up no
                // number.
                if (value.kind == ValueKind::TextList || value.kind == ValueKind::FloatList) {
                    ++listId;
                }
            }
            records += "};\n";
            categoryLists += "    TableRecord(" + recordArray + "),\n";
        }
        categoryLists += "};\n";
        table += "    {" + CppStringLiteral(categories[category].name) + "sv, " + categoryArray + "},\n";
    }

    std::string source;
    source += "// Generated by veltrane-tablegen from " + origin + "; edit the spreadsheet, not this file.\n";
    source += "#include \"" + header + "\"\n\n";
    source += "namespace veltrane::tables {\nnamespace {\n\nusing namespace std::string_view_literals;\n\n";
    source += lists + "\n" + records + "\n" + categoryLists + "\n";
    // C++ has no zero-length arrays, so a table without categories gets no kCategories and returns
    // an empty span instead.
    if (categories.empty()) {
        source += "}  // namespace\n\nstd::span<const TableCategory> " + className + "::AllData() {\n    return {};\n}\n";
    } else {
        source += "constexpr TableCategory kCategories[] = {\n" + table + "};\n\n";
        source += "}  // namespace\n\nstd::span<const TableCategory> " + className + "::AllData() {\n";
        source += "    return kCategories;\n}\n";
    }
    source += "\n}  // namespace veltrane::tables\n";
    return source;
}

}  // namespace veltrane::tables::generators
