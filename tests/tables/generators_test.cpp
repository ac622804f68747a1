/*
 * Checks the path from spreadsheet cells to generated C++ source: small in-memory sheets go
 * through the readers, the resulting records, entries or members are compared, and some are passed
 * on to the source writers. The readers are also given faulty sheets, whose SheetContentError must
 * name the cell. Rows count from 1 with the header as row 1, so the first data row is row 2 in the
 * messages.
 */
#include "tables/generators/cell_parsing.h"
#include "tables/generators/land_price_generator.h"
#include "tables/generators/record_table_generator.h"
#include "tables/generators/source_writer.h"
#include "tables/generators/work_generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace veltrane::tables::generators {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Rows = std::vector<std::vector<std::string>>;

// The third member set to true lets a list cell hold "null", which is then stored with kind Null;
// the Bank record below shows it for Products.
constexpr SchemaKey kSchema[] = {
    {"Type", ValueKind::Text},
    {"Name", ValueKind::Text},
    {"Level", ValueKind::Int32},
    {"Cost", ValueKind::Float32},
    {"Products", ValueKind::TextList, true},
    {"ProductsValue", ValueKind::FloatList, true},
    {"Need", ValueKind::Null},
    {"Description", ValueKind::Text},
};

// Note has no key in kSchema, so from Level on a value's index is one less than its column: Level
// is column 3 (D) but values[2].
const std::vector<std::string> kHeader = {"Type", "Name", "Note", "Level", "Cost", "Products", "ProductsValue", "Need",
                                          "Description"};

std::vector<SheetCategory> Read(Rows rows) {
    rows.insert(rows.begin(), kHeader);
    return ReadRecordSheet(Sheet{"Data", rows}, kSchema, "Test.xlsx");
}

// Only SheetContentError is turned into text; another exception escapes and fails the test. The
// fallback text contains none of the expected messages, so a sheet accepted by mistake fails too.
std::string ErrorOf(Rows rows) {
    try {
        Read(std::move(rows));
    } catch (const SheetContentError& error) {
        return error.what();
    }
    return "no error";
}

TEST(RecordSheet, RowsBecomeRecordsOfTheirCategorySkippingTheNoteColumn) {
    // The empty row is passed over and does not split Energy, so its two rows end up in one
    // category.
    const auto categories = Read({
        {"Energy", "Wind", "a note", "0", "50000", "Eletric", "3000", "null", "风"},
        {},
        {"Energy", "Water", "", "-1", "0.05", "Water, Grain", "1,2.5", "null", "{Num}"},
        {"Unique", "Bank", "", "5", "3e6", "null", "0", "null", ""},
    });
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].name, "Energy");
    ASSERT_EQ(categories[0].records.size(), 2u);
    EXPECT_EQ(categories[1].name, "Unique");

    const auto& wind = categories[0].records[0].values;
    ASSERT_EQ(wind.size(), std::size(kSchema));
    EXPECT_EQ(wind[0].text, "Energy");
    EXPECT_EQ(wind[1].text, "Wind");
    EXPECT_EQ(wind[2].kind, ValueKind::Int32);
    EXPECT_EQ(wind[2].int32, 0);
    EXPECT_EQ(wind[3].kind, ValueKind::Float32);
    EXPECT_EQ(wind[3].float32, 50000.0f);
    EXPECT_THAT(wind[4].texts, ElementsAre("Eletric"));
    EXPECT_THAT(wind[5].floats, ElementsAre(3000.0f));
    EXPECT_EQ(wind[6].kind, ValueKind::Null);
    EXPECT_EQ(wind[7].text, "风");

    const auto& water = categories[0].records[1].values;
    EXPECT_EQ(water[2].int32, -1);
    EXPECT_EQ(water[3].float32, 0.05f);
    EXPECT_THAT(water[4].texts, ElementsAre("Water", "Grain"));
    EXPECT_THAT(water[5].floats, ElementsAre(1.0f, 2.5f));

    // In the optional list columns "null" gives kind Null, while "0" is a list holding the one
    // number 0.
    const auto& bank = categories[1].records[0].values;
    EXPECT_EQ(bank[3].float32, 3e6f);
    EXPECT_EQ(bank[4].kind, ValueKind::Null);
    EXPECT_EQ(bank[5].kind, ValueKind::FloatList);
    EXPECT_THAT(bank[5].floats, ElementsAre(0.0f));
    EXPECT_EQ(bank[7].text, "");
}

TEST(RecordSheet, RefusesWhatTheTableCannotHoldNamingTheCell) {
    // This row is valid as it stands, so a case that changes one cell fails for that cell alone.
    // Column indexes map to letters from A: with(3, ...) changes D.
    const std::vector<std::string> good = {"Energy", "Wind", "", "0", "1", "null", "null", "null", "d"};
    auto with = [&](std::size_t column, std::string text) {
        std::vector<std::string> row = good;
        row[column] = std::move(text);
        return row;
    };
    // Messages are matched as substrings, so a case may give just the start. Split categories are
    // reported at the later row: Coal is the third data row, hence A4.
    const struct {
        Rows rows;
        std::string message;
    } cases[] = {
        {{with(3, "1.5")}, "Data!D2: \"Level\" must be a whole number (int32), found \"1.5\""},
        {{with(3, "")}, "Data!D2: \"Level\" must be a whole number"},
        {{with(4, "12 000")}, "Data!E2: \"Cost\" must be a number (float32)"},
        {{with(4, "inf")}, "Data!E2: \"Cost\" must be a number"},
        {{with(5, "")}, "Data!F2: \"Products\" must be a comma-separated list"},
        {{with(5, "Water,,Grain")}, "Data!F2: \"Products\" must be a comma-separated list"},
        {{with(6, "1;2")}, "Data!G2: \"ProductsValue\" must be a comma-separated list of numbers"},
        {{with(7, "0")}, "Data!H2: \"Need\" must be \"null\""},
        {{with(0, "")}, "Data!A2: the row has no category"},
        {{good, with(1, "Wind")}, "Data!B3: the name \"Wind\" is used twice"},
        {{{"Energy", "Wind", "", "0", "1", "null", "null", "null", "d", "extra"}}, "Data!J2: a cell right of the last column"},
        {{good, {"Industry", "Mill", "", "0", "1", "null", "null", "null", "d"}, with(1, "Coal")},
         "Data!A4: the rows of category \"Energy\" must stand together, but \"Industry\" rows come between them"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(ErrorOf(c.rows), HasSubstr(c.message));
    }
}

TEST(RecordSheet, HeadersMustBeTheTableKeysInOrder) {
    // Built by hand because Read would put the correct header on top. Level and Cost are swapped,
    // and the first mismatch from the left, column D, is the one reported.
    Rows rows = {{"Type", "Name", "Note", "Cost", "Level", "Products", "ProductsValue", "Need", "Description"}};
    try {
        ReadRecordSheet(Sheet{"Data", rows}, kSchema, "Test.xlsx");
        FAIL() << "no error";
    } catch (const SheetContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Test.xlsx: Data!D1: the header must be \"Level\", found \"Cost\""));
    }
}

TEST(RecordSheet, SourceHoldsEveryValueWithItsKind) {
    const auto categories = Read({{"Energy", "Wind \"A\"", "", "2", "0.1", "Eletric", "3000", "null", "d"}});
    const std::string source = RecordTableSource(categories, kSchema, "Table", "tables/table.h", "Test.xlsx");
    // The list cells become numbered arrays, kList0 for Products and kList1 for ProductsValue, and
    // the values refer to them by name. Each fragment is looked for alone, so its position in the
    // source is not checked.
    for (const char* line : {"{\"Name\"sv, TableValue::Text(\"Wind \\\"A\\\"\"sv)},", "{\"Level\"sv, TableValue::Int32(2)},",
                             "{\"Cost\"sv, TableValue::Float32(0.1f)},", "{\"Products\"sv, TableValue::TextList(kList0)},",
                             "{\"ProductsValue\"sv, TableValue::FloatList(kList1)},", "{\"Need\"sv, TableValue::Null()},",
                             "constexpr std::string_view kList0[] = {\"Eletric\"sv};",
                             "constexpr float kList1[] = {3000.0f};", "std::span<const TableCategory> Table::AllData()",
                             "#include \"tables/table.h\""}) {
        EXPECT_THAT(source, HasSubstr(line));
    }
}

TEST(LandPriceSheet, KeysJoinTheFirstThreeCellsAndAreGivenOnce) {
    // The first three cells are joined without a separator, Res + Low + 1 giving ResLow1, and the
    // empty last row yields no entry.
    const Sheet sheet{"P", {{"Type", "WealthLevel", "DensityLevel", "LandPrice"},
                            {"Res", "Low", "1", "0"},
                            {"Office", "High", "4", "7200"},
                            {}}};
    const auto entries = ReadLandPriceSheet(sheet, "P.xlsx");
    using Entry = std::pair<std::string, float>;
    EXPECT_THAT(entries, ElementsAre(Entry{"ResLow1", 0.0f}, Entry{"OfficeHigh4", 7200.0f}));

    auto errorOf = [](const Sheet& bad) -> std::string {
        try {
            ReadLandPriceSheet(bad, "P.xlsx");
        } catch (const SheetContentError& error) {
            return error.what();
        }
        return "no error";
    };
    // A fifth cell counts as a second price for the same key, so the error points at E2. The
    // header is not compared here: a lone "h" is enough.
    EXPECT_THAT(errorOf(Sheet{"P", {{"h"}, {"Res", "Low", "1", "0", "200"}}}), HasSubstr("P!E2: the key \"ResLow1\" is given twice"));
    EXPECT_THAT(errorOf(Sheet{"P", {{"h"}, {"Res", "Low", "1", "0"}, {"Res", "Low", "1", "5"}}}),
                HasSubstr("P!D3: the key \"ResLow1\" is given twice"));
    EXPECT_THAT(errorOf(Sheet{"P", {{"h"}, {"Res", "Low", "1", "much"}}}), HasSubstr("P!D2: the land price must be a number"));
}

TEST(WorkSheet, EveryFilledCellIsOneMemberAndEmptyCellsNone) {
    // A member is named by row name, underscore and column header. The empty Level4 cell gives
    // none while "0" gives a member, hence 4 + 3 = 7 members and index 6 for the last.
    const Sheet sheet{"W", {{"Name", "Level1", "Level2", "Level3", "Level4"},
                            {"LowComLowWork", "0.6", "0.6", "0.6", "0.6"},
                            {"LowComMidWork", "0", "0", "0.04", ""}}};
    const auto members = ReadWorkSheet(sheet, "W.xlsx");
    std::vector<std::string> names;
    for (const auto& [name, value] : members) {
        names.push_back(name);
    }
    EXPECT_THAT(names, ElementsAre("LowComLowWork_Level1", "LowComLowWork_Level2", "LowComLowWork_Level3",
                                   "LowComLowWork_Level4", "LowComMidWork_Level1", "LowComMidWork_Level2",
                                   "LowComMidWork_Level3"));
    EXPECT_EQ(members[6].second, 0.04f);

    // The ratios LowResCom and ManHighOffice are not in the sheet; the writer adds them to the
    // members it is given.
    const std::string header = WorkHeaderSource(members, "W.xlsx");
    EXPECT_THAT(header, HasSubstr("// 住宅商业系数\n    static constexpr float LowResCom = 0.3f;"));
    EXPECT_THAT(header, HasSubstr("static constexpr float ManHighOffice = 0.08f;"));
    EXPECT_THAT(header, HasSubstr("// 商业、工业、办公区不同密度等级的工作比例\n"
                                  "    static constexpr float LowComLowWork_Level1 = 0.6f;"));
    EXPECT_THAT(header, Not(HasSubstr("LowComMidWork_Level4")));

    auto errorOf = [](const Sheet& bad) -> std::string {
        try {
            ReadWorkSheet(bad, "W.xlsx");
        } catch (const SheetContentError& error) {
            return error.what();
        }
        return "no error";
    };
    // The joined name becomes a C++ member, and the space in "A_Level 1" cannot stand in an
    // identifier.
    EXPECT_THAT(errorOf(Sheet{"W", {{"Name", "Level 1"}, {"A", "1"}}}), HasSubstr("W!B2: \"A_Level 1\""));
    EXPECT_THAT(errorOf(Sheet{"W", {{"Name", "Level1"}, {"A", "1"}, {"A", "2"}}}),
                HasSubstr("W!B3: the coefficient \"A_Level1\" is given twice"));
    EXPECT_THAT(errorOf(Sheet{"W", {{"Name", "Level1"}, {"A", "x"}}}), HasSubstr("W!B2: \"A_Level1\" must be a number"));
}

TEST(CellParsing, NumbersOfExactlyOneKind) {
    EXPECT_EQ(ParseInt32("-1"), -1);
    EXPECT_FALSE(ParseInt32("1.0"));
    EXPECT_FALSE(ParseInt32("3000000000"));
    EXPECT_FALSE(ParseInt32(" 1"));
    EXPECT_EQ(ParseFloat32("0.05"), 0.05f);
    EXPECT_EQ(ParseFloat32("0.10000000000000001"), 0.1f);
    EXPECT_EQ(ParseFloat32("5E+11"), 5e11f);
    EXPECT_FALSE(ParseFloat32("nan"));
    EXPECT_FALSE(ParseFloat32("1e99"));
    EXPECT_FALSE(ParseFloat32("5,000"));
    // A whole number needs the added .0, as 50000f is not a valid C++ literal; 1e+06f is valid
    // through its exponent.
    EXPECT_EQ(FloatLiteral(50000.0f), "50000.0f");
    EXPECT_EQ(FloatLiteral(0.05f), "0.05f");
    EXPECT_EQ(FloatLiteral(-2.0f), "-2.0f");
    EXPECT_EQ(FloatLiteral(1e6f), "1e+06f");
    EXPECT_EQ(CppStringLiteral("a\"b\\c\n\x01" "9?\?="), "\"a\\\"b\\\\c\\n\\0019\\?\\?=\"");
}

}  // namespace
}  // namespace veltrane::tables::generators
