// veltrane-tablegen: turns the spreadsheets under data/ into the C++ source of the built-in
// tables at build time, and prints a workbook as text for `git diff`.

#include "tables/generators/source_writer.h"
#include "tables/generators/text_tables_generator.h"
#include "tables/generators/textconv.h"
#include "tables/generators/xlsx_reader.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace veltrane::tables::generators;
namespace fs = std::filesystem;

constexpr int kExitBadInput = 2;
constexpr int kExitUsage = 64;

int Textconv(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: veltrane-tablegen textconv FILE.xlsx\n");
        return kExitUsage;
    }
    const std::string text = WorkbookAsText(ReadWorkbook(args[0]));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// The text tables are optional while the project has no text spreadsheet: with
// --empty-if-missing a missing one yields an empty list of tables instead of a failure.
int Trans(const std::vector<std::string>& args) {
    const bool empty_if_missing = !args.empty() && args[0] == "--empty-if-missing";
    const std::size_t first = empty_if_missing ? 1 : 0;
    if (args.size() != first + 2) {
        std::fprintf(stderr, "usage: veltrane-tablegen trans [--empty-if-missing] Trans.xlsx OUTPUT.cpp\n");
        return kExitUsage;
    }
    const fs::path input = args[first];
    const fs::path output = args[first + 1];
    std::error_code ignored;
    if (!fs::is_regular_file(input, ignored)) {
        std::printf("Excel文件不存在: %s\n", input.string().c_str());
        if (!empty_if_missing) {
            return kExitBadInput;
        }
        WriteFileAtomically(output, TextTablesSource({}, input.filename().string() + " (missing)"));
        return 0;
    }
    const TextTables tables = CollectTextTables(ReadWorkbook(input));
    for (const std::string& message : tables.duplicate_messages) {
        std::printf("%s\n", message.c_str());
    }
    WriteFileAtomically(output, TextTablesSource(tables.languages, input.filename().string()));
    return 0;
}

const std::map<std::string, std::function<int(const std::vector<std::string>&)>>& Modes() {
    static const std::map<std::string, std::function<int(const std::vector<std::string>&)>> modes{
        {"textconv", Textconv},
        {"trans", Trans},
    };
    return modes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || Modes().count(argv[1]) == 0) {
        std::fprintf(stderr, "usage: veltrane-tablegen MODE ARGS...; modes:");
        for (const auto& [name, run] : Modes()) {
            std::fprintf(stderr, " %s", name.c_str());
        }
        std::fprintf(stderr, "\n");
        return kExitUsage;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        return Modes().at(argv[1])(args);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "veltrane-tablegen %s: %s\n", argv[1], error.what());
        return kExitBadInput;
    }
}
