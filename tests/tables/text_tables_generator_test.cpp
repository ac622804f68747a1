/*
 * Checks how sheets held in memory become text tables, C++ source and plain text, without touching
 * a file. CollectTextTables turns sheets into one entry list per language plus messages about
 * repeated keys, TextTablesSource prints such lists as code, and WorkbookAsText prints cells one
 * per line.
 */
#include "tables/generators/text_tables_generator.h"
#include "tables/generators/textconv.h"

#include <gtest/gtest.h>

namespace veltrane::tables::generators {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Sheet MakeSheet(std::string name, std::vector<std::vector<std::string>> rows) { return {std::move(name), std::move(rows)}; }

TEST(TextTablesGenerator, OneTablePerLanguageColumnInFirstMetOrder) {
    const TextTables tables = CollectTextTables({
        MakeSheet("Main", {{"Key", "SC", "EN"}, {"资金不足", "资金不足", "Not enough money"}, {"b", "乙"}}),
        MakeSheet("More", {{"Key", "SC", "EN"}, {"c", "丙", "C"}}),
    });
    ASSERT_EQ(tables.languages.size(), 2u);
    EXPECT_EQ(tables.languages[0].code, "SC");
    EXPECT_EQ(tables.languages[0].entries, (Entries{{"资金不足", "资金不足"}, {"b", "乙"}, {"c", "丙"}}));
    EXPECT_EQ(tables.languages[1].code, "EN");
    // The row for b ends before the EN column but still gets an EN entry, so both languages list
    // the same keys in the same order.
    EXPECT_EQ(tables.languages[1].entries, (Entries{{"资金不足", "Not enough money"}, {"b", ""}, {"c", "C"}}));
    EXPECT_TRUE(tables.duplicateMessages.empty());
}

TEST(TextTablesGenerator, RowWithoutKeyAddsNothingEvenWithTexts) {
    const TextTables tables = CollectTextTables({MakeSheet("Main", {{"Key", "SC"}, {"", "孤儿"}, {"k", "v"}})});
    EXPECT_EQ(tables.languages.at(0).entries, (Entries{{"k", "v"}}));
}

// The first sheet's header fixes the languages, so the second sheet is read in full although its
// header has only Key. Page numbers are sheet positions from 0, and each repeated row is reported
// for SC, then EN.
TEST(TextTablesGenerator, RepeatedKeyKeepsFirstTextAndReportsOncePerLanguage) {
    const TextTables tables = CollectTextTables({
        MakeSheet("Main", {{"Key", "SC", "EN"}, {"k", "一", "one"}, {"k", "二", "two"}}),
        MakeSheet("More", {{"Key"}, {"k", "三", "three"}}),
    });
    EXPECT_EQ(tables.languages[0].entries, (Entries{{"k", "一"}}));
    EXPECT_EQ(tables.languages[1].entries, (Entries{{"k", "one"}}));
    EXPECT_EQ(tables.duplicateMessages, (std::vector<std::string>{"SC Page0 ID重复:k", "EN Page0 ID重复:k",
                                                                   "SC Page1 ID重复:k", "EN Page1 ID重复:k"}));
}

// Languages come from the columns after the key, so a lone key column or no sheet at all gives an
// empty list.
TEST(TextTablesGenerator, FirstSheetWithFewerThanTwoColumnsGivesNoLanguages) {
    EXPECT_TRUE(CollectTextTables({MakeSheet("Main", {{"Key"}, {"k"}})}).languages.empty());
    EXPECT_TRUE(CollectTextTables({}).languages.empty());
}

TEST(TextTablesGenerator, SourceEscapesEveryCellText) {
    const std::string source =
        TextTablesSource({{"EN", {{"a\"b", "x\\y\nz"}}}, {"", {}}}, "Trans.xlsx");
    EXPECT_NE(source.find(R"({"a\"b"sv, "x\\y\nz"sv})"), std::string::npos) << source;
    EXPECT_NE(source.find(R"({""sv, std::span<const TextEntry>{}})"), std::string::npos) << source;
}

// Empty cells print nothing but still count for the position, so the row after the empty one is
// row 3. Tabs, line breaks and backslashes are escaped to keep one cell on one line.
TEST(Textconv, PrintsEveryFilledCellOnItsOwnLine) {
    const std::string text = WorkbookAsText({
        MakeSheet("Buildings", {{"Name", "", "Cost"}, {}, {"Low\tRes", "a\nb", "C:\\x"}}),
        MakeSheet("Empty", {}),
    });
    EXPECT_EQ(text,
              "Buildings!A1\tName\n"
              "Buildings!C1\tCost\n"
              "Buildings!A3\tLow\\tRes\n"
              "Buildings!B3\ta\\nb\n"
              "Buildings!C3\tC:\\\\x\n");
}

}  // namespace
}  // namespace veltrane::tables::generators
