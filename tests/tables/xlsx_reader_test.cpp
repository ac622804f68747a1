/*
 * Checks the workbook reader on small workbooks written out as XML. Most tests go through Read,
 * which has MinimalWorkbook compose the parts, ZipBytes pack them and ReadWorkbookFromMemory parse
 * the result; one reads from disk instead. They cover cell types, cell positions, sheet order,
 * error messages for damaged input and the naming of cells.
 */
#include "tables/generators/xlsx_reader.h"
#include "tables/workbook_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace veltrane::tables::generators {
namespace {

using ::testing::HasSubstr;
using veltrane::tables::test_support::MinimalWorkbook;
using veltrane::tables::test_support::ScratchFolder;
using veltrane::tables::test_support::WriteZip;
using veltrane::tables::test_support::ZipBytes;
using Rows = std::vector<std::vector<std::string>>;

std::vector<Sheet> Read(const std::vector<std::pair<std::string, std::string>>& sheets, const std::string& shared = "") {
    return ReadWorkbookFromMemory(ZipBytes(MinimalWorkbook(sheets, shared)), "test.xlsx");
}

// Cells of type s hold an index into the shared strings, from 0. Rich text runs are joined, the
// phonetic rPh text is left out, a lone space survives, and _x000D_ becomes a carriage return.
// Numbers keep their stored text, booleans become TRUE or FALSE, and a formula cell gives its
// stored value, not the formula.
TEST(XlsxReader, GivesEveryKindOfCellAsText) {
    const std::string shared =
        "<si><t>Name</t></si>"
        "<si><r><t>Rich </t></r><r><rPr><b/></rPr><t>text</t></r><rPh><t>ignored</t></rPh></si>"
        "<si><t xml:space=\"preserve\"> </t></si>"
        "<si><t>line_x000D_break</t></si>";
    const std::vector<Sheet> sheets = Read({{"Data",
                                             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                                             "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>"
                                             "<row r=\"2\"><c r=\"A2\"><v>0.05</v></c><c r=\"B2\" t=\"n\"><v>-3</v></c>"
                                             "<c r=\"C2\" t=\"b\"><v>1</v></c><c r=\"D2\" t=\"b\"><v>0</v></c>"
                                             "<c r=\"E2\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>"
                                             "<c r=\"F2\" t=\"str\"><f>A1</f><v>Name</v></c></row>"}},
                                           shared);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, "Data");
    EXPECT_EQ(sheets[0].rows, (Rows{{"Name", "Rich text", " ", "line\rbreak"},
                                    {"0.05", "-3", "TRUE", "FALSE", "inline", "Name"}}));
}

// Rows 2 and 3 are absent from the XML but still appear, empty, so that row 4 keeps index 3.
// Column AA is 26 + 1 = 27th, hence index 26. Reading outside the stored cells gives empty text
// and does not fail.
TEST(XlsxReader, CellReferencesDecideThePlaceSoGapsStayGaps) {
    const std::vector<Sheet> sheets = Read({{"Gaps",
                                             "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>3</v></c></row>"
                                             "<row r=\"4\"><c r=\"B4\"><v>2</v></c><c r=\"AA4\"><v>27</v></c></row>"}});
    const Sheet& sheet = sheets.at(0);
    ASSERT_EQ(sheet.rows.size(), 4u);
    EXPECT_EQ(sheet.rows[0], (std::vector<std::string>{"1", "", "3"}));
    EXPECT_TRUE(sheet.rows[1].empty());
    EXPECT_TRUE(sheet.rows[2].empty());
    EXPECT_EQ(sheet.Cell(3, 1), "2");
    EXPECT_EQ(sheet.Cell(3, 26), "27");
    EXPECT_EQ(sheet.Cell(3, 0), "");
    EXPECT_EQ(sheet.Cell(99, 99), "");
}

// The fixture stores First in sheet3.xml and Third in sheet1.xml, so a reader going by file name
// would return them reversed. A sheet without rows is still listed.
TEST(XlsxReader, KeepsWorkbookOrderOfSheets) {
    const std::vector<Sheet> sheets = Read({{"First", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"},
                                            {"Second", "<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>"},
                                            {"Third", ""}});
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].name, "First");
    EXPECT_EQ(sheets[0].Cell(0, 0), "1");
    EXPECT_EQ(sheets[1].name, "Second");
    EXPECT_EQ(sheets[1].Cell(0, 0), "2");
    EXPECT_EQ(sheets[2].name, "Third");
    EXPECT_TRUE(sheets[2].rows.empty());
}

TEST(XlsxReader, ReadsAFileFromDisk) {
    const auto path = ScratchFolder("disk") / "book.xlsx";
    WriteZip(path, MinimalWorkbook({{"S", "<row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c></row>"}}, "<si><t>x</t></si>"));
    EXPECT_EQ(ReadWorkbook(path).at(0).Cell(0, 1), "x");
}

TEST(XlsxReader, RefusesMissingOrDamagedFilesWithAClearMessage) {
    const auto folder = ScratchFolder("damaged");
    // The return type is spelled out so that the message is copied into a string before the
    // exception, which owns the text, is gone. Only XlsxError is caught; another exception type
    // fails the test.
    auto messageFor = [](auto read) -> std::string {
        try {
            read();
        } catch (const XlsxError& error) {
            return error.what();
        }
        return "no error";
    };
    EXPECT_THAT(messageFor([&] { ReadWorkbook(folder / "absent.xlsx"); }), HasSubstr("no such spreadsheet"));
    EXPECT_THAT(messageFor([] { ReadWorkbookFromMemory("not a zip at all", "junk.xlsx"); }),
                HasSubstr("junk.xlsx: damaged workbook"));

    // Swaps one part of a valid workbook, so just that part can cause the error. A name that
    // matches no part would leave the workbook intact and end in "no error".
    auto withPart = [](const std::string& name, const std::string& bytes) {
        auto parts = MinimalWorkbook({{"S", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"}}, "<si><t>x</t></si>");
        for (auto& part : parts) {
            if (part.first == name) {
                part.second = bytes;
            }
        }
        return ZipBytes(parts);
    };
    // The first sheet is the only one, so its part is sheet1.xml. The table holds one shared
    // string, which makes index 7 too high. A2 contradicts its row 1, and ZZZZ1 lies beyond the
    // format's last column, XFD. Rows must come in rising order, and a sheet needs a relationship
    // that leads to its part.
    const struct {
        std::string part;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"xl/workbook.xml", "<workbook><sheets><sheet", "not well-formed XML"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row></sheetData></worksheet>",
         "shared string 7 of 1"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A2\"><v>1</v></c></row></sheetData></worksheet>",
         "holds a cell \"A2\""},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"ZZZZ1\"><v>1</v></c></row></sheetData></worksheet>",
         "holds a cell \"ZZZZ1\""},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"99999999\"/></sheetData></worksheet>",
         "row numbered \"99999999\""},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row r=\"2\"/><row r=\"1\"/></sheetData></worksheet>",
         "repeats or reorders row 1"},
        {"xl/_rels/workbook.xml.rels", "<Relationships/>", "sheet \"S\" has no worksheet part"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(messageFor([&] { ReadWorkbookFromMemory(withPart(c.part, c.bytes), "bad.xlsx"); }),
                    HasSubstr(c.expected))
            << c.part << ": " << c.bytes;
    }
}

// Arguments are row, then column, both from 0, so (6, 2) is C7. Letters count in base 26 without a
// zero: ZZ is 26 * 26 + 26 = 702nd, index 701, and the next column needs a third letter.
TEST(XlsxReader, NamesCellsAsTheSpreadsheetDoes) {
    EXPECT_EQ(CellReference(0, 0), "A1");
    EXPECT_EQ(CellReference(6, 2), "C7");
    EXPECT_EQ(CellReference(0, 25), "Z1");
    EXPECT_EQ(CellReference(9, 26), "AA10");
    EXPECT_EQ(CellReference(0, 701), "ZZ1");
    EXPECT_EQ(CellReference(0, 702), "AAA1");
}

}  // namespace
}  // namespace veltrane::tables::generators
