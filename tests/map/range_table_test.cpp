/*
 * Checks the binary ring tables: parsing, writing, computing them from a grid, and guessing a map
 * size from their bytes. A table is a run of little-endian 32-bit words in five sections, one for
 * each ring. A section starts with its record count, and each record holds a tile id, a count of
 * ids and the ids themselves. The stored resources are compared with freshly computed tables, and
 * small two-tile tables are damaged one field at a time to pin down the parser's errors.
 */
#include "map/range_table.h"

#include "range_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace veltrane::map {
namespace {

using testing::LittleEndian;
using testing::ReadAsset;

// Copies a ring into a vector, so that it can be compared and printed by the test library.
std::vector<int32_t> Ids(std::span<const int32_t> ids) { return {ids.begin(), ids.end()}; }

TEST(RangeTable, GeneratedTablesHaveTheExpectedLengths) {
    struct Case {
        int32_t size;
        size_t bytes;
    };
    // For size 2, five section counts take 20 bytes and the two leading words of 5 * 1207 records
    // take 48,280. The remaining 930,500 bytes are 232,625 listed ids.
    for (const Case c : {Case{2, 978'800}, Case{3, 1'403'096}, Case{4, 1'986'032}}) {
        const auto bytes = ReadAsset(RangeTableResourceName(c.size));
        ASSERT_TRUE(bytes) << RangeTableResourceName(c.size) << " is missing from " << testing::AssetsFolder();
        EXPECT_EQ(bytes->size(), c.bytes) << "size " << c.size;
    }
}

TEST(RangeTable, EverySizeHasACurrentTable) {
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        const auto bytes = ReadAsset(RangeTableResourceName(size));
        ASSERT_TRUE(bytes) << "size " << size;
        const std::optional<RangeTable> computed = RangeTable::FromGrid(TileGrid::ForSize(size));
        ASSERT_TRUE(computed);
        // Compares byte for byte, so a change to the ring search, the tile numbering or the
        // written format fails here until the stored tables are generated again.
        EXPECT_EQ(*bytes, SerializeRangeTable(*computed)) << "the table of size " << size << " is stale";
    }
}

TEST(RangeTable, RecordsAreTheRingSearchOfEveryTile) {
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        const TileGrid grid = TileGrid::ForSize(size);
        const RangeTableParse parsed = ParseRangeTable(*ReadAsset(RangeTableResourceName(size)), static_cast<int32_t>(grid.TileCount()));
        ASSERT_TRUE(parsed.table) << parsed.error;
        for (const GridTile& tile : grid.Tiles()) {
            for (int32_t ring = 1; ring <= kRingCount; ++ring) {
                std::vector<int32_t> expected;
                for (const Cell cell : grid.FindNLoopsCorList(tile.cell, ring)) expected.push_back(*grid.IdAt(cell));
                // The order within a ring counts too: the table must list ids just as the search
                // finds their cells.
                ASSERT_EQ(Ids(parsed.table->Ring(tile.id, ring)), expected) << "size " << size << " tile " << tile.id << " ring " << ring;
            }
        }
    }
}

TEST(RangeTable, RingOneOfTheCentreAndTheCorner) {
    const RangeTableParse parsed = ParseRangeTable(*ReadAsset(RangeTableResourceName(2)), 1207);
    ASSERT_TRUE(parsed.table) << parsed.error;
    EXPECT_EQ(Ids(parsed.table->Ring(603, 1)), (std::vector<int32_t>{603, 569, 586, 587, 620, 621, 637}));
    EXPECT_EQ(Ids(parsed.table->Ring(0, 1)), (std::vector<int32_t>{0, 17, 34}));
    // An inner tile has 1 + 3 * r * (r + 1) tiles within ring r: 7, 19, 37, 61, 91.
    const size_t interior[] = {7, 19, 37, 61, 91};
    const size_t bottomLeft[] = {3, 7, 12, 19, 27};
    // Tile 16 is the top of the first column. That column is odd, so its side neighbours lie on
    // its own line and the line below. The top tile has both and reaches 4 tiles in ring 1, while
    // tile 0 at the bottom lacks the lower one and reaches 3.
    const size_t topLeft[] = {4, 9, 15, 23, 32};
    for (int32_t ring = 1; ring <= kRingCount; ++ring) {
        const auto k = static_cast<size_t>(ring - 1);
        EXPECT_EQ(parsed.table->Ring(603, ring).size(), interior[k]);
        EXPECT_EQ(parsed.table->Ring(0, ring).size(), bottomLeft[k]);
        EXPECT_EQ(parsed.table->Ring(16, ring).size(), topLeft[k]);
    }
}

TEST(RangeTable, BytesAfterTheFifthSectionAreIgnored) {
    std::vector<std::byte> bytes = *ReadAsset(RangeTableResourceName(2));
    const std::vector<std::byte> original = bytes;
    // 13 bytes are three words and one byte more, so the rest need not even be whole words.
    bytes.resize(bytes.size() + 13, std::byte{0x7F});
    const RangeTableParse parsed = ParseRangeTable(bytes, 1207);
    ASSERT_TRUE(parsed.table) << parsed.error;
    // Writing the table back gives the bytes without the tail, which shows that nothing of it
    // entered the table.
    EXPECT_EQ(SerializeRangeTable(*parsed.table), original);
}

TEST(RangeTable, RecordsInAnyOrderLoad) {
    // Two tiles, side by side; tile 1's records come first.
    const std::vector<int32_t> section{2, 1, 2, 1, 0, 0, 2, 0, 1};
    std::vector<int32_t> words;
    for (int ring = 0; ring < kRingCount; ++ring) words.insert(words.end(), section.begin(), section.end());
    const RangeTableParse parsed = ParseRangeTable(LittleEndian(words), 2);
    ASSERT_TRUE(parsed.table) << parsed.error;
    EXPECT_EQ(Ids(parsed.table->Ring(1, 3)), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(Ids(parsed.table->Ring(0, 5)), (std::vector<int32_t>{0, 1}));
}

// A two-tile table in words, section by section, for damaging one field at a time.
std::vector<std::vector<int32_t>> TwoTileSections() {
    std::vector<std::vector<int32_t>> sections;
    // By index: 0 is the record count; 1 and 2 are tile 0's id and id count, 3 and 4 its ids; 5 to
    // 8 are the same for tile 1. The cases below rely on these places and on a section being 9
    // words, or 36 bytes.
    for (int ring = 0; ring < kRingCount; ++ring) sections.push_back({2, 0, 2, 0, 1, 1, 2, 1, 0});
    return sections;
}

std::vector<std::byte> Join(const std::vector<std::vector<int32_t>>& sections) {
    std::vector<int32_t> words;
    // Sections follow each other without a separator, so the parser finds the next one only by the
    // counts in the one before.
    for (const auto& section : sections) words.insert(words.end(), section.begin(), section.end());
    return LittleEndian(words);
}

TEST(RangeTable, DamagedTablesAreRejectedWithTheirReason) {
    struct Case {
        const char* name;
        std::function<std::vector<std::byte>()> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", [] { return std::vector<std::byte>{}; }, "the table ends before section 1"},
        {"cut inside section 3",
         [] {
             auto bytes = Join(TwoTileSections());
             // Keeps two whole sections and four words of the third: its record count, tile 0, the
             // id count 2 and a single id.
             bytes.resize((9 * 2 + 4) * 4);
             return bytes;
         },
         "the table ends inside section 3, record 1 of 2"},
        {"cut inside a word",
         [] {
             auto bytes = Join(TwoTileSections());
             // Leaves two bytes of the second section's record count, and half a count is treated
             // as none.
             bytes.resize(9 * 4 + 2);
             return bytes;
         },
         "the table ends before section 2"},
        {"four sections",
         [] {
             auto sections = TwoTileSections();
             sections.pop_back();
             return Join(sections);
         },
         "the table ends before section 5"},
        {"a section short of a record",
         [] {
             auto sections = TwoTileSections();
             // The section is well formed in itself, but its one record does not cover both tiles.
             sections[1] = {1, 0, 2, 0, 1};
             return Join(sections);
         },
         "section 2 holds 1 records; the map has 2 tiles"},
        {"negative record count",
         [] {
             auto sections = TwoTileSections();
             sections[0][0] = -2;
             return Join(sections);
         },
         "section 1 holds -2 records"},
        {"tile id out of range",
         [] {
             auto sections = TwoTileSections();
             // Index 5 is the tile id of the second record; with two tiles the highest id is 1.
             sections[3][5] = 2;
             return Join(sections);
         },
         "section 4, record 2 of 2: tile id 2 is outside 0 to 1"},
        {"listed id out of range",
         [] {
             auto sections = TwoTileSections();
             sections[0][4] = -1;
             return Join(sections);
         },
         "section 1, tile 0: id -1 is outside 0 to 1"},
        {"tile twice in a section",
         [] {
             auto sections = TwoTileSections();
             // The second record names tile 0 again, with a list that would be valid for it, so
             // only the repeat is wrong. Tile 1 would otherwise be left without a ring.
             sections[4] = {2, 0, 2, 0, 1, 0, 2, 1, 0};
             return Join(sections);
         },
         "section 5: tile 0 has two records"},
        {"id twice in a list",
         [] {
             auto sections = TwoTileSections();
             sections[2][4] = 0;
             return Join(sections);
         },
         "section 3, tile 0: id 0 is listed twice"},
        {"list without its own tile",
         [] {
             auto sections = TwoTileSections();
             // Tile 0's record is shortened to a single id, that of its neighbour, and the second
             // record follows directly.
             sections[0] = {2, 0, 1, 1, 1, 2, 1, 0};
             return Join(sections);
         },
         "section 1, tile 0: its own id is not listed"},
        {"id count beyond the map",
         [] {
             auto sections = TwoTileSections();
             // The expected reason is the count itself, not the end of the bytes, so the count is
             // held against the map's tiles before the ids are read. Four bytes for each of so
             // many ids would not fit in a signed 32-bit number.
             sections[0][2] = 1'000'000'000;
             return Join(sections);
         },
         "section 1, tile 0: 1000000000 ids listed"},
        {"id count beyond the bytes",
         [] {
             auto sections = TwoTileSections();
             sections.resize(1);
             // Here the id count of 2 is possible for the map, but only one id follows it.
             sections[0].resize(4);
             return Join(sections);
         },
         "the table ends inside section 1, record 1 of 2"},
    };
    for (const Case& c : cases) {
        const RangeTableParse parsed = ParseRangeTable(c.bytes(), 2);
        EXPECT_FALSE(parsed.table) << c.name;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.name << ": " << parsed.error;
    }
    // Shows that the base table is valid, so each rejection above comes from its own damage.
    EXPECT_TRUE(ParseRangeTable(Join(TwoTileSections()), 2).table) << "the undamaged table loads";
}

TEST(RangeTable, AGeneratedTableCutInsideSectionThreeIsRejected) {
    std::vector<std::byte> bytes = *ReadAsset(RangeTableResourceName(2));
    const RangeTableParse whole = ParseRangeTable(bytes, 1207);
    ASSERT_TRUE(whole.table);
    // Two section counts of 4 bytes, two leading words for each of the 1207 records in both
    // sections, and 4 bytes for each listed id. The cut below then keeps the third count and 1000
    // words of its records.
    const size_t sectionsOneAndTwo = 4 * 2 + 8 * 2 * 1207 + 4 * (whole.table->IdCount(1) + whole.table->IdCount(2));
    bytes.resize(sectionsOneAndTwo + 4 + 4000);
    const RangeTableParse cut = ParseRangeTable(bytes, 1207);
    EXPECT_FALSE(cut.table);
    EXPECT_NE(cut.error.find("inside section 3"), std::string::npos) << cut.error;
}

TEST(RangeTable, ATableOfAnotherSizeIsRejected) {
    const RangeTableParse parsed = ParseRangeTable(*ReadAsset(RangeTableResourceName(3)), 1207);
    EXPECT_FALSE(parsed.table);
    // The first record count already differs from the map's tile count, so the mismatch is
    // reported at section 1.
    EXPECT_NE(parsed.error.find("section 1 holds 1701 records; the map has 1207 tiles"), std::string::npos) << parsed.error;
}

TEST(RangeTable, SizeIsGuessedFromTheFirstCount) {
    for (int32_t size = 0; size < kMapSizeCount; ++size) {
        EXPECT_EQ(RangeTableSizeGuess(*ReadAsset(RangeTableResourceName(size))), size);
    }
    // The first word must equal the tile count of a known size: 1207 means size 2, while 1208 fits
    // none. Empty input has no first word and gives no guess either.
    EXPECT_EQ(RangeTableSizeGuess(LittleEndian({1208})), std::nullopt);
    EXPECT_EQ(RangeTableSizeGuess({}), std::nullopt);
}

TEST(RangeTable, ResourceNames) {
    EXPECT_EQ(RangeTableResourceName(2), "TilesLinkMapData/Size2Data");
    EXPECT_EQ(RangeTableResourceName(0), "TilesLinkMapData/Size0Data");
}

}  // namespace
}  // namespace veltrane::map
