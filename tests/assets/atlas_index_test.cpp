/*
 * Tests the text form of the atlas index, which lists page files and the sprites on them. A small
 * index is written, read back and compared. The same text is then damaged in one place at a time,
 * and each damaged form has to be refused as a whole with a fitting reason. The last tests cover
 * input size and the check that ties a page entry to the bytes of its file.
 */
#include "assets/atlas_index.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace veltrane::assets {
namespace {

// A view without a copy: the string has to outlive the span. A temporary string is fine only
// within the same full expression.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Two pages and three sprites, hence the closing line "end 2 3" that the damage cases edit. The
// tower lies at 116, 2 and measures 128 by 300, so it ends at 244, 302 inside the 512 by 512 page.
// The last sprite fills its 64 by 64 page exactly, which has to be accepted.
AtlasIndex SmallIndex() {
    AtlasSprite plain{"Map/Plain", 0, 2, 2, 112, 128, 0.5f, 0.5f, 128, false};
    AtlasSprite tower{"Building/Res1_4", 0, 116, 2, 128, 300, 0.5f, 0.1f, 128, false};
    AtlasSprite missing{"Icon/BigMap/Unknown", 1, 0, 0, 64, 64, 0.5f, 0.5f, 160, true};
    return AtlasIndex({{"Map0.png", 512, 512, 1234, 0x0123456789abcdefull}, {"Interface0.png", 64, 64, 99, 42}},
                      {plain, tower, missing});
}

TEST(AtlasIndex, ReadsBackWhatItWrites) {
    const AtlasIndex index = SmallIndex();
    const std::string text = FormatAtlasIndex(index);
    const AtlasIndexParse parsed = ParseAtlasIndex(Bytes(text));
    ASSERT_TRUE(parsed.index) << parsed.error;
    EXPECT_EQ(parsed.index->Pages(), index.Pages());
    EXPECT_EQ(parsed.index->Sprites(), index.Sprites());
    ASSERT_NE(parsed.index->Find("Building/Res1_4"), nullptr);
    EXPECT_EQ(parsed.index->Find("Building/Res1_4")->height, 300);
    EXPECT_TRUE(parsed.index->Find("Icon/BigMap/Unknown")->fallback);
    EXPECT_EQ(parsed.index->Find("Building/Res1_5"), nullptr);
    // Writing the parsed index again gives the same text, so nothing is lost or rounded
    // differently on the way.
    EXPECT_EQ(FormatAtlasIndex(*parsed.index), text);
}

// Each damaged form of a good index, and the words its refusal carries.
struct Damage {
    const char* what;
    std::string from;
    std::string to;
    const char* reason;
};

class DamagedIndex : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedIndex, IsRefusedWhole) {
    std::string text = FormatAtlasIndex(SmallIndex());
    const Damage& d = GetParam();
    const std::size_t at = text.find(d.from);
    // Only the first match is replaced. If the written format changes and the pattern is no longer
    // found, the case stops here instead of testing an undamaged index.
    ASSERT_NE(at, std::string::npos) << d.what;
    text.replace(at, d.from.size(), d.to);
    const AtlasIndexParse parsed = ParseAtlasIndex(Bytes(text));
    EXPECT_FALSE(parsed.index) << d.what;
    // Checking the reason as well makes sure the index was refused for this damage and not for
    // some other fault the edit introduced.
    EXPECT_NE(parsed.error.find(d.reason), std::string::npos) << d.what << ": " << parsed.error;
}

// Most cases change one field of SmallIndex. Moving the tower to x 400 makes it end at 400 + 128 =
// 528, and moving it to y 300 makes it end at 300 + 300 = 600, both past 512. The zero byte case
// passes its length of 8 explicitly, because a string built from the bare literal would stop at
// the zero.
INSTANTIATE_TEST_SUITE_P(
    Forms, DamagedIndex,
    ::testing::Values(
        Damage{"another format", "VeltraneAtlasIndex\t1", "VeltraneAtlasIndex\t2", "not an atlas index"},
        Damage{"cut short", "end\t2\t3\n", "", "cut short"},
        Damage{"cut inside the last line", "end\t2\t3\n", "end\t2\t3", "cut short"},
        Damage{"more sprites promised", "end\t2\t3", "end\t2\t4", "does not match"},
        Damage{"text after the end", "end\t2\t3\n", "end\t2\t3\nsprite\n", "after the end"},
        Damage{"a rectangle past the page", "\t116\t2\t128\t300\t", "\t400\t2\t128\t300\t", "damaged sprite"},
        Damage{"a rectangle past the page's foot", "\t116\t2\t128\t300\t", "\t116\t300\t128\t300\t", "damaged sprite"},
        Damage{"an empty rectangle", "\t116\t2\t128\t300\t", "\t116\t2\t0\t300\t", "damaged sprite"},
        Damage{"a negative position", "\t116\t2\t128", "\t-116\t2\t128", "damaged sprite"},
        Damage{"a huge number", "\t116\t2\t128", "\t99999999999999999999\t2\t128", "damaged sprite"},
        Damage{"a page that does not exist", "Icon/BigMap/Unknown\t1", "Icon/BigMap/Unknown\t2", "damaged sprite"},
        Damage{"a pivot outside the picture", "0.5000\t0.1000", "0.5000\t1.5000", "damaged sprite"},
        Damage{"a pivot that is not a number", "0.5000\t0.1000", "0.5000\tnan", "damaged sprite"},
        Damage{"no pixels per unit", "\t128.0000\tdrawn", "\t0.0000\tdrawn", "damaged sprite"},
        Damage{"an unknown mark", "\tfallback", "\tguessed", "damaged sprite"},
        Damage{"a missing field", "\t0.5000\t0.5000\t160.0000", "\t0.5000\t160.0000", "damaged sprite"},
        Damage{"a blank in a name", "Map/Plain", "Map/Pla n", "damaged sprite"},
        Damage{"a name twice", "Building/Res1_4", "Map/Plain", "twice"},
        Damage{"a page file in another folder", "Map0.png", "../M0.png", "damaged atlas page"},
        Damage{"a short hash", "0123456789abcdef", "0123456789abcde", "damaged atlas page"},
        Damage{"a page after the sprites", "end\t2", "page\tX.png\t1\t1\t1\t0000000000000000\nend\t2",
               "after the sprites"},
        Damage{"an unknown record", "end\t2", "frame\t1\nend\t2", "unknown record"},
        Damage{"a zero byte", "Map/Plain", std::string("Map/Pl\0n", 8), "not text"}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // Test names may not contain blanks or punctuation, so these become underscores: "cut
        // short" turns into cut_short. Two descriptions that differ only in such characters would
        // collide, and names have to be unique within the suite.
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(AtlasIndex, RefusesEmptyAndOversizedInput) {
    EXPECT_FALSE(ParseAtlasIndex({}).index);
    // 9 << 20 is 9437184 bytes. The text is also no index at all, so expecting "larger" shows that
    // the size is judged before the content.
    const std::string huge(9u << 20, 'x');
    const AtlasIndexParse parsed = ParseAtlasIndex(Bytes(huge));
    EXPECT_FALSE(parsed.index);
    EXPECT_NE(parsed.error.find("larger"), std::string::npos);
}

TEST(AtlasIndex, PageMatchesOnlyItsOwnBytes) {
    const std::string png = "\x89PNG some bytes";
    const AtlasPage page{"Map0.png", 4, 4, png.size(), AtlasFileHash(Bytes(png))};
    EXPECT_TRUE(PageMatches(page, Bytes(png)));
    // The changed copy keeps its length, so only the hash can tell it apart. The shortened copy
    // below differs in length too.
    std::string changed = png;
    changed.back() = '?';
    EXPECT_FALSE(PageMatches(page, Bytes(changed)));
    EXPECT_FALSE(PageMatches(page, Bytes(png.substr(1))));
}

}  // namespace
}  // namespace veltrane::assets
