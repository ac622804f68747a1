/*
 * Checks that the font faces listed for a language can draw the characters its texts use. Texts
 * are decoded from UTF-8 into a set of code points, the set is narrowed face by face to what is
 * still undrawn, and the rest is printed as U+ numbers. A failing comparison with the empty string
 * therefore names the characters that have no glyph.
 */
#include "engine/font_coverage.h"
#include "localisation/game_fonts.h"
#include "localisation/language_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane {
namespace {

std::set<char32_t> CodePoints(std::string_view text) {
    std::set<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte decides the length, and the shifted mask keeps its payload bits. For the
        // bytes C3 A9 the length is 2, C3 & 1F gives 3, and 3 << 6 | 29 gives E9 (all hex), which
        // is é. The text is taken to be valid UTF-8.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
            code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        }
        points.insert(code);
        at += length;
    }
    return points;
}

// Characters of `points` that no face of the language's font has.
std::vector<char32_t> Uncovered(std::string_view language, const std::set<char32_t>& points) {
    std::vector<char32_t> left(points.begin(), points.end());
    for (const localisation::FontFace& face : localisation::GameFontFaces(language)) {
        // A face is asked only about what the faces before it lacked. One that cannot be opened
        // fails the test and leaves the remaining characters counted as uncovered.
        const auto missing = engine::MissingGlyphs(face.path, face.faceIndex, left);
        if (!missing) {
            ADD_FAILURE() << "cannot open " << face.path << " face " << face.faceIndex;
            return left;
        }
        left = *missing;
    }
    return left;
}

std::string Hex(const std::vector<char32_t>& points) {
    std::string text;
    for (const char32_t point : points) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, " U+%04X", static_cast<unsigned>(point));
        text += buffer;
    }
    return text;
}

TEST(TextGlyphs, EveryLanguagesFontDrawsEveryCharacterOfItsTexts) {
    localisation::TextLookup lookup(localisation::GeneratedTextTables());
    for (const std::string_view language : localisation::kLanguageCodes) {
        const localisation::TextTable* table = lookup.Table(language);
        ASSERT_NE(table, nullptr) << "no " << language << " table";
        // The pieces that composed lines add to the table's texts.
        std::set<char32_t> points = CodePoints("【】+-0123456789%: ");
        for (const localisation::TextEntry& entry : table->Entries()) {
            points.merge(CodePoints(entry.value));
        }
        // A line break is not drawn, so a font need not have a glyph for it.
        points.erase(U'\n');
        EXPECT_EQ(Hex(Uncovered(language, points)), "") << language;
    }
}

TEST(TextGlyphs, TheLayoutCheckDrawsItsSigns) {
    std::set<char32_t> points;
    for (const std::string_view sign : localisation::LanguageData::GeneralIcon()) {
        points.merge(CodePoints(sign));
    }
    EXPECT_EQ(Hex(Uncovered("General", points)), "");
}

}  // namespace
}  // namespace veltrane
