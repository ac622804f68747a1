/*
 * Runs the table generator as a separate process and checks its exit code, its console text and
 * the files it leaves behind. Each test takes a scratch folder, names its inputs and outputs there
 * or in the source data, and calls Tablegen, which builds a shell command, waits for it and
 * returns a ToolRun. ReadText and Lines then make the results comparable. Failing runs matter as
 * much as good ones, since an existing output or workbook must come through them unchanged.
 */
#include "tables/workbook_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace veltrane::tables {
namespace {

using ::testing::HasSubstr;
using test_support::CopyWithNumber;
using test_support::ScratchFolder;
namespace fs = std::filesystem;

fs::path SourceDir() { return VELTRANE_TABLES_SOURCE_DIR; }

// Binary mode keeps line endings as they are, so comparisons are byte for byte. A file that cannot
// be opened reads as empty text, not as an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ToolRun {
    int exitCode;
    std::string output;
};

// Runs the generator as the build does, with its console output caught in a file.
ToolRun Tablegen(const std::vector<std::string>& args, const fs::path& folder) {
    std::string command = std::string("'") + VELTRANE_TABLEGEN + "'";
    for (const std::string& arg : args) {
        command += " '" + arg + "'";
    }
    const fs::path log = folder / "console.txt";
    // The order matters: standard output goes to the file first, then 2>&1 sends standard error to
    // the same place. Swapped, error messages would miss the log.
    command += " >'" + log.string() + "' 2>&1";
    // The call waits for the command to end and returns a wait status, from which WEXITSTATUS
    // takes the exit code.
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), ReadText(log)};
}

// A newline at the end of the text gives no extra empty element, so the count equals the number of
// printed lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Tablegen, EditingOneCellChangesExactlyThatValue) {
    const fs::path folder = ScratchFolder("edit");
    const fs::path original = SourceDir() / "data" / "BigBuildingData.xlsx";
    const fs::path edited = folder / "BigBuildingData.xlsx";
    // F3 is the "Cost" of "MidRes", the second record.
    CopyWithNumber(original, edited, "F3", "12500");

    ASSERT_EQ(Tablegen({"buildings", original.string(), (folder / "before.cpp").string()}, folder).exitCode, 0);
    ASSERT_EQ(Tablegen({"buildings", edited.string(), (folder / "after.cpp").string()}, folder).exitCode, 0);
    const auto before = Lines(ReadText(folder / "before.cpp"));
    const auto after = Lines(ReadText(folder / "after.cpp"));
    // Equal line counts keep after[i] in range and make a comparison by position meaningful.
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::pair<std::string, std::string>> changed;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            changed.emplace_back(before[i], after[i]);
        }
    }
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].first, "    {\"Cost\"sv, TableValue::Float32(12000.0f)},");
    EXPECT_EQ(changed[0].second, "    {\"Cost\"sv, TableValue::Float32(12500.0f)},");
}

TEST(Tablegen, AnUnreadableSpreadsheetLeavesTheOldSourceInPlace) {
    const fs::path folder = ScratchFolder("missing");
    const fs::path output = folder / "big_build_static_data.cpp";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool runs.
    std::ofstream(output) << "old source\n";
    std::ofstream(folder / "Damaged.xlsx") << "not a workbook";
    std::ofstream(folder / "Wrong.xlsx");
    CopyWithNumber(SourceDir() / "data" / "BigBuildingData.xlsx", folder / "Wrong.xlsx", "D2", "0.5");

    // Each mode gets an input it must refuse. The D2 case is a readable workbook with 0.5 in a
    // whole-number column, so it is refused for its value, not for its format.
    const struct {
        std::string mode;
        fs::path input;
        std::string message;
    } cases[] = {
        {"buildings", folder / "Absent.xlsx", "Absent.xlsx: no such spreadsheet"},
        {"facilities", folder / "Damaged.xlsx", "Damaged.xlsx: damaged workbook"},
        {"buildings", folder / "Wrong.xlsx", "Wrong.xlsx: BigBuildingData!D2: \"UnlockLevel\" must be a whole number"},
        {"landprice", folder / "Absent.xlsx", "no such spreadsheet"},
        {"work", folder / "Absent.xlsx", "no such spreadsheet"},
        {"zones", folder / "Absent.xlsx", "no such spreadsheet"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tablegen({c.mode, c.input.string(), output.string()}, folder);
        EXPECT_NE(run.exitCode, 0) << c.mode;
        EXPECT_THAT(run.output, HasSubstr(c.message)) << c.mode;
        EXPECT_EQ(ReadText(output), "old source\n") << c.mode;
    }
    EXPECT_FALSE(fs::exists(fs::path(output.string() + ".tmp")));
}

// Without the flag a missing spreadsheet is an error and the old source stays. With
// --empty-if-missing the same message is printed, but the run succeeds and replaces the source
// with one that returns an empty result.
TEST(Tablegen, TextTablesReportAMissingSpreadsheet) {
    const fs::path folder = ScratchFolder("trans");
    const fs::path output = folder / "text_tables.cpp";
    std::ofstream(output) << "old source\n";
    const ToolRun strict = Tablegen({"trans", (folder / "Trans.xlsx").string(), output.string()}, folder);
    EXPECT_NE(strict.exitCode, 0);
    EXPECT_THAT(strict.output, HasSubstr("Excel文件不存在"));
    EXPECT_EQ(ReadText(output), "old source\n");

    const ToolRun lenient = Tablegen({"trans", "--empty-if-missing", (folder / "Trans.xlsx").string(), output.string()}, folder);
    EXPECT_EQ(lenient.exitCode, 0);
    EXPECT_THAT(lenient.output, HasSubstr("Excel文件不存在"));
    EXPECT_THAT(ReadText(output), HasSubstr("return {};"));
}

TEST(Tablegen, TextconvPrintsEveryCell) {
    const fs::path folder = ScratchFolder("textconv");
    const ToolRun run = Tablegen({"textconv", (SourceDir() / "data" / "AreaLandPrice.xlsx").string()}, folder);
    ASSERT_EQ(run.exitCode, 0);
    const auto lines = Lines(run.output);
    // 37 rows of 4 filled cells give 148 lines, row by row, so index 4 is the first cell of row 2
    // and the last line is D37.
    ASSERT_EQ(lines.size(), 37u * 4u);
    EXPECT_EQ(lines[0], "AreaLandPrice!A1\tType");
    EXPECT_EQ(lines[4], "AreaLandPrice!A2\tRes");
    EXPECT_EQ(lines.back(), "AreaLandPrice!D37\t7200");
}

// Texts are added to a workbook from tab-separated rows; the build reads the extra workbooks
// after Trans.xlsx, so a key they repeat keeps the first text.
TEST(Tablegen, TextRowsGoIntoAWorkbookThatTheTextTablesRead) {
    const fs::path folder = ScratchFolder("texts-add");
    const fs::path workbook = folder / "extra.xlsx";
    // The doubled backslash puts a backslash and an n into the file, an escape inside the field,
    // while the final \n really ends the row. Each row has six fields, key first.
    std::ofstream(folder / "rows.tsv") << "新钥匙\t新\t新\tNew\\nline\tNeu\t新しい\n"
                                          "教学地图\tx\tx\tx\tx\tx\n";
    ASSERT_EQ(Tablegen({"texts-add", workbook.string(), (folder / "rows.tsv").string()}, folder).exitCode, 0);
    // Gives the first key again in a second run, which must replace its row in place: D2, the
    // fourth field, becomes New, while the second key stays in A3.
    std::ofstream(folder / "fix.tsv") << "新钥匙\t新\t新\tNew\tNeu\t新しい\n";
    ASSERT_EQ(Tablegen({"texts-add", workbook.string(), (folder / "fix.tsv").string()}, folder).exitCode, 0);
    const ToolRun shown = Tablegen({"textconv", workbook.string()}, folder);
    EXPECT_THAT(shown.output, HasSubstr("Texts!D2\tNew\n"));
    EXPECT_THAT(shown.output, HasSubstr("Texts!A3\t教学地图\n"));

    const fs::path output = folder / "text_tables.cpp";
    const ToolRun run =
        Tablegen({"trans", (SourceDir() / "data" / "Trans.xlsx").string(), workbook.string(), output.string()}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The repeated key is only reported; the run still succeeds.
    EXPECT_THAT(run.output, HasSubstr("EN Page1 ID重复:教学地图"));
    EXPECT_THAT(ReadText(output), HasSubstr("{\"新钥匙\"sv, \"New\"sv}"));
}

TEST(Tablegen, BadTextRowsChangeNoWorkbook) {
    const fs::path folder = ScratchFolder("texts-bad");
    const fs::path workbook = folder / "extra.xlsx";
    std::ofstream(folder / "good.tsv") << "a\tb\tc\td\te\tf\n";
    ASSERT_EQ(Tablegen({"texts-add", workbook.string(), (folder / "good.tsv").string()}, folder).exitCode, 0);
    const std::string before = ReadText(workbook);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a\tb\tc\n", "rows.tsv:1: expected 6 tab-separated fields"},
        {"x\t1\t2\t3\t4\t5\nx\t1\t2\t3\t4\t5\n", "rows.tsv:2: the key was already given on line 1"},
        {"y\t1\\q\t2\t3\t4\t5\n", "rows.tsv:1: unknown escape \\q"},
    };
    for (const auto& [rows, message] : cases) {
        std::ofstream(folder / "rows.tsv") << rows;
        const ToolRun run = Tablegen({"texts-add", workbook.string(), (folder / "rows.tsv").string()}, folder);
        EXPECT_NE(run.exitCode, 0) << rows;
        EXPECT_THAT(run.output, HasSubstr(message)) << rows;
        EXPECT_EQ(ReadText(workbook), before) << rows;
    }
    // The first workbook sets the columns that the extra one has to match, so the mismatch is
    // reported against AreaLandPrice.xlsx.
    const ToolRun mismatched = Tablegen(
        {"trans", (SourceDir() / "data" / "AreaLandPrice.xlsx").string(), workbook.string(), (folder / "o.cpp").string()},
        folder);
    EXPECT_NE(mismatched.exitCode, 0);
    EXPECT_THAT(mismatched.output, HasSubstr("does not have the columns of AreaLandPrice.xlsx"));
}

}  // namespace
}  // namespace veltrane::tables
