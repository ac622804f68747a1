// veltrane-tablegen: turns the spreadsheets under data/ into the C++ source of the built-in
// tables at build time, and prints a workbook as text for `git diff`.

#include "tables/generators/cell_parsing.h"
#include "tables/generators/land_price_generator.h"
#include "tables/generators/record_table_generator.h"
#include "tables/generators/source_writer.h"
#include "tables/generators/text_tables_generator.h"
#include "tables/generators/text_rows.h"
#include "tables/generators/textconv.h"
#include "tables/generators/work_generator.h"
#include "tables/generators/xlsx_reader.h"
#include "tables/generators/xlsx_writer.h"
#include "tables/record_schema.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace veltrane::tables;
using namespace veltrane::tables::generators;
namespace fs = std::filesystem;

// Bad input covers every exception that reaches main and a text workbook that is absent without
// the flag; the usage code is for wrong arguments or an unknown mode.
constexpr int kExitBadInput = 2;
constexpr int kExitUsage = 64;

int Textconv(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: veltrane-tablegen textconv FILE.xlsx\n");
        return kExitUsage;
    }
    const std::string text = WorkbookAsText(ReadWorkbook(args[0]));
    // fwrite with an explicit size keeps percent signs from being read as a format and does not
    // stop at a zero byte.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// A table of one spreadsheet: its first sheet, read whole before the output is touched.
int OneSheetTable(const char* mode, const std::vector<std::string>& args,
                  const std::function<std::string(const Sheet&, const std::string&)>& generate) {
    // args holds what follows the mode name, so the input is args[0] and the output args[1].
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: veltrane-tablegen %s INPUT.xlsx OUTPUT\n", mode);
        return kExitUsage;
    }
    const fs::path input = args[0];
    const std::vector<Sheet> sheets = ReadWorkbook(input);
    // Only the file name is passed on, so messages and generated source do not depend on the
    // folder the tool was given.
    const std::string label = input.filename().string();
    // front() below is undefined on an empty vector, so this check has to come first.
    if (sheets.empty()) {
        throw SheetContentError(label + ": the workbook has no sheet");
    }
    // The source is generated as an argument, before the write begins. If the generator throws,
    // the existing output file stays as it was.
    WriteFileAtomically(args[1], generate(sheets.front(), label));
    return 0;
}

// The label serves twice: as the prefix of error messages while reading and as the origin named in
// the generated source. The lambda may capture by reference because OneSheetTable calls it before
// returning.
int RecordTable(const char* mode, const std::vector<std::string>& args, std::span<const SchemaKey> schema,
                const std::string& className, const std::string& header) {
    return OneSheetTable(mode, args, [&](const Sheet& sheet, const std::string& label) {
        return RecordTableSource(ReadRecordSheet(sheet, schema, label), schema, className, header, label);
    });
}

// The text tables are optional while the project has no text spreadsheet: with
// --empty-if-missing a missing one yields an empty list of tables instead of a failure.
// Workbooks after the first add their sheets, in the order given, under the first one's columns.
int Trans(const std::vector<std::string>& args) {
    // The flag is recognised only as the first argument. Everything after it shifts by one, which
    // first accounts for.
    const bool emptyIfMissing = !args.empty() && args[0] == "--empty-if-missing";
    const std::size_t first = emptyIfMissing ? 1 : 0;
    if (args.size() < first + 2) {
        std::fprintf(stderr,
                     "usage: veltrane-tablegen trans [--empty-if-missing] Trans.xlsx [MORE.xlsx ...] OUTPUT.cpp\n");
        return kExitUsage;
    }
    const fs::path input = args[first];
    // The output is the last argument and all between it and the first workbook are extras: for
    // A.xlsx B.xlsx OUT.cpp without the flag, only index 1 is an extra.
    const fs::path output = args.back();
    std::error_code ignored;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // is handled like an absent file.
    if (!fs::is_regular_file(input, ignored)) {
        std::printf("Excel文件不存在: %s\n", input.string().c_str());
        if (!emptyIfMissing) {
            return kExitBadInput;
        }
        // Even without a workbook an output is written, so the build still has a source file to
        // compile.
        WriteFileAtomically(output, TextTablesSource({}, input.filename().string() + " (missing)"));
        return 0;
    }
    std::vector<Sheet> sheets = ReadWorkbook(input);
    std::string origin = input.filename().string();
    // The bound more + 1 leaves out the last argument, the output path. The flag does not cover
    // these extra workbooks.
    for (std::size_t more = first + 1; more + 1 < args.size(); ++more) {
        const fs::path extra = args[more];
        std::vector<Sheet> extraSheets = ReadWorkbook(extra);
        for (const Sheet& sheet : extraSheets) {
            // The header rows must match cell for cell, order included. The emptiness tests come
            // first because front() needs an element. If the first workbook has no sheet or no
            // header row, any sheet of an extra workbook is refused here.
            if (sheets.empty() || sheets.front().rows.empty() || sheet.rows.empty() ||
                sheet.rows.front() != sheets.front().rows.front()) {
                throw SheetContentError(extra.filename().string() + ": sheet " + sheet.name +
                                        " does not have the columns of " + input.filename().string());
            }
        }
        sheets.insert(sheets.end(), std::make_move_iterator(extraSheets.begin()),
                      std::make_move_iterator(extraSheets.end()));
        origin += ", " + extra.filename().string();
    }
    const TextTables tables = CollectTextTables(sheets);
    // Duplicates are only reported on standard output; the tables are still written and the run
    // succeeds.
    for (const std::string& message : tables.duplicateMessages) {
        std::printf("%s\n", message.c_str());
    }
    WriteFileAtomically(output, TextTablesSource(tables.languages, origin));
    return 0;
}

// Adds or replaces rows of a text workbook (made when missing) from tab-separated lines.
int TextsAdd(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: veltrane-tablegen texts-add WORKBOOK.xlsx ROWS.tsv\n");
        return kExitUsage;
    }
    const fs::path workbook = args[0];
    std::ifstream in(args[1], std::ios::binary);
    if (!in) throw std::runtime_error(args[1] + ": cannot be read");
    const std::string tsv{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Rows are parsed before the workbook is opened, so a parse error ends the run with the
    // workbook untouched.
    const auto rows = ParseTextRows(tsv, fs::path(args[1]).filename().string());
    std::error_code ignored;
    // An absent workbook starts as an empty list of sheets, and WithTextRows works from that.
    std::vector<Sheet> sheets = fs::exists(workbook, ignored) ? ReadWorkbook(workbook) : std::vector<Sheet>{};
    sheets = WithTextRows(std::move(sheets), rows, workbook.filename().string());
    // The workbook is rebuilt in memory and replaced as a whole, not edited in place.
    WriteFileAtomically(workbook, WorkbookBytes(sheets));
    std::printf("%zu rows written to %s\n", rows.size(), workbook.string().c_str());
    return 0;
}

// Maps each mode name to a handler that takes the remaining arguments and returns the exit code.
// std::map keeps the names sorted, so the usage line lists them alphabetically whatever the order
// here.
const std::map<std::string, std::function<int(const std::vector<std::string>&)>>& Modes() {
    static const std::map<std::string, std::function<int(const std::vector<std::string>&)>> modes{
        {"buildings",
         [](const auto& args) {
             // The class name and header are only pasted into the generated text. A mismatch with
             // the real declaration therefore shows up when the output is compiled, not when this
             // tool is.
             return RecordTable("buildings", args, kBuildingSchema, "BigBuildStaticData",
                                "tables/big_build_static_data.h");
         }},
        {"facilities",
         [](const auto& args) {
             return RecordTable("facilities", args, kFacilitySchema, "FacilitiesStaticData",
                                "tables/facilities_static_data.h");
         }},
        {"landprice",
         [](const auto& args) {
             return OneSheetTable("landprice", args, [](const Sheet& sheet, const std::string& label) {
                 return LandPriceSource(ReadLandPriceSheet(sheet, label), label);
             });
         }},
        {"texts-add", TextsAdd},
        {"textconv", Textconv},
        {"trans", Trans},
        {"work",
         [](const auto& args) {
             return OneSheetTable("work", args, [](const Sheet& sheet, const std::string& label) {
                 return WorkHeaderSource(ReadWorkSheet(sheet, label), label);
             });
         }},
        {"zones",
         [](const auto& args) {
             return RecordTable("zones", args, kZoneSchema, "FuncAreaStaticData", "tables/func_area_static_data.h");
         }},
    };
    return modes;
}

}  // namespace

int main(int argc, char** argv) {
    // The argc test must stand first, since argv[1] names a mode only when an argument was given.
    if (argc < 2 || Modes().count(argv[1]) == 0) {
        std::fprintf(stderr, "usage: veltrane-tablegen MODE ARGS...; modes:");
        for (const auto& [name, run] : Modes()) {
            std::fprintf(stderr, " %s", name.c_str());
        }
        std::fprintf(stderr, "\n");
        return kExitUsage;
    }
    // Skips the program name and the mode, so the handlers count their own arguments from zero.
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        return Modes().at(argv[1])(args);
    } catch (const std::exception& error) {
        // Exceptions from all modes end here and become one message line with the mode's name, so
        // a handler can throw without choosing an exit code.
        std::fprintf(stderr, "veltrane-tablegen %s: %s\n", argv[1], error.what());
        return kExitBadInput;
    }
}
