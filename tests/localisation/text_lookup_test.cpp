/*
 * Checks how a text lookup answers for a key and a language code, using three small hand-made
 * tables. Translate returns the row's text, or the key itself on a miss, with line-break markers
 * turned into line feeds, and adds misses to the list behind Missing. That list belongs to the
 * lookup object, so tests that use a lookup build a fresh one. InLanguage and Retranslate go the
 * other way, from a shown text back to its row and on to another language. The code "General"
 * masks the key instead.
 */
#include "localisation/text_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::localisation {
namespace {

using namespace std::string_literals;

// Rows pair a key with its shown text, in the same key order in all three tables. The order
// matters: Retranslate picks the last row with a given text, so swapping "Eletric" and "供电", which
// share a text here, would turn the expected "Power Supply" into "Power".
constexpr TextEntry kSimplified[] = {
    {"教学地图", "新手地图"}, {"Eletric", "供电"},   {"供电", "供电"},     {"年", "年"},
    {"年(缩写)", "年"},       {"分段", "a*n*nb<br>c"}, {"{BuildingName}影响: ", "{BuildingName}影响: "},
    {"空白", "空白"},
};
// Rows that share a Chinese text have different wordings here, such as "Year" and "Y", so the
// result tells which row was chosen.
constexpr TextEntry kEnglish[] = {
    {"教学地图", "Beginner Map"}, {"Eletric", "Power"}, {"供电", "Power Supply"}, {"年", "Year"},
    {"年(缩写)", "Y"},            {"分段", "a*n*nb<br>c"}, {"{BuildingName}影响: ", "Effects of {BuildingName}: "},
    {"空白", "Blank"},
};
constexpr TextEntry kGerman[] = {
    {"教学地图", "Einsteigerkarte"}, {"Eletric", "Strom"}, {"供电", "Strom"}, {"年", "Jahr"},
    {"年(缩写)", "Jahr"},            {"分段", "a*n*nb<br>c"}, {"{BuildingName}影响: ", "Wirkung von {BuildingName}: "},
    {"空白", ""},
};
constexpr TextTableData kTables[] = {{"SC", kSimplified}, {"EN", kEnglish}, {"DE", kGerman}, {"", {}}};

TEST(TextLookup, AnswersFromTheCurrentLanguageOnly) {
    TextLookup lookup(kTables);
    struct Case {
        const char* language;
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {"SC", "教学地图", "新手地图"},
        {"EN", "教学地图", "Beginner Map"},
        {"SC", "年(缩写)", "年"},
        {"EN", "年(缩写)", "Y"},
        {"DE", "年(缩写)", "Jahr"},
        {"SC", "分段", "a\n\nb\nc"},
        {"EN", "{BuildingName}影响: ", "Effects of {BuildingName}: "},
        {"DE", "空白", ""},
        // No Japanese column: the key is shown, never the Chinese or English row.
        {"JP", "教学地图", "教学地图"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookup.Translate(c.key, c.language), c.text) << c.language << " " << c.key;
    }
    // Eight of the nine cases are hits, the empty German text among them, so just the Japanese
    // request leaves a record.
    EXPECT_EQ(lookup.Missing(), std::vector<std::string>{"教学地图"});
}

// Each key is one small step off a real one: a dropped trailing blank, a lower-case first letter,
// an added blank. A lookup that trimmed or folded case would find a row and fail here.
TEST(TextLookup, KeysAreComparedExactly) {
    TextLookup lookup(kTables);
    EXPECT_EQ(lookup.Translate("{BuildingName}影响:", "EN"), "{BuildingName}影响:");
    EXPECT_EQ(lookup.Translate("eletric", "SC"), "eletric");
    EXPECT_EQ(lookup.Translate("Eletric ", "SC"), "Eletric ");
    EXPECT_EQ(lookup.Missing(), (std::vector<std::string>{"{BuildingName}影响:", "eletric", "Eletric "}));
}

TEST(TextLookup, AMissIsShownAsTheKeyAndRecordedOnce) {
    TextLookup lookup(kTables);
    EXPECT_EQ(lookup.Translate("市政厅", "EN"), "市政厅");
    EXPECT_EQ(lookup.Translate("市政厅", "EN"), "市政厅");
    EXPECT_EQ(lookup.Translate("市政厅", "SC"), "市政厅");
    EXPECT_EQ(lookup.Translate("第一行*n第二行", "DE"), "第一行\n第二行");
    EXPECT_EQ(lookup.Translate("", "SC"), "");
    EXPECT_EQ(lookup.Translate("", "EN"), "");
    // The list keeps the order of first misses and holds raw keys: "市政厅" counts once across two
    // languages, "*n" stays unconverted, and the empty key is an entry like the others.
    EXPECT_EQ(lookup.Missing(), (std::vector<std::string>{"市政厅", "第一行*n第二行", ""}));
}

TEST(TextLookup, AnEmptyTextIsAHitAndNotRecorded) {
    TextLookup lookup(kTables);
    EXPECT_EQ(lookup.Translate("空白", "DE"), "");
    EXPECT_TRUE(lookup.Missing().empty());
}

TEST(TextLookup, AnUnknownCodeMissesEverything) {
    TextLookup lookup(kTables);
    // Codes are matched whole, so "General " with its trailing blank is unknown and shows the key
    // unmasked.
    for (const char* code : {"sc", "", "FR", "General "}) {
        EXPECT_EQ(lookup.Translate("Eletric", code), "Eletric") << code;
    }
    EXPECT_EQ(lookup.Missing(), std::vector<std::string>{"Eletric"});
    EXPECT_EQ(lookup.Table(""), nullptr) << "a column with an empty code is no language";
}

TEST(TextLookup, LineBreakMarkersBecomeLineFeedsInOrder) {
    // Without tables each key is a miss, so the result is the key after marker conversion alone.
    // In "a**nb" the first star stays, and in "a*nn" the marker takes just one "n".
    TextLookup lookup({});
    const std::pair<const char*, const char*> cases[] = {
        {"a*n*nb", "a\n\nb"},
        {"a**nb", "a*\nb"},
        {"a<br>b<br>", "a\nb\n"},
        {"a\nb", "a\nb"},
        {"a*nn", "a\nn"},
        {"<b>粗体</b>", "<b>粗体</b>"},
    };
    for (const auto& [key, text] : cases) {
        EXPECT_EQ(lookup.Translate(key, "SC"), text) << key;
    }
}

bool IsSign(std::string_view text) {
    for (std::string_view sign : kGeneralIcon) {
        if (text == sign) {
            return true;
        }
    }
    return false;
}

// Splits a masked text into its signs and the characters copied between them.
std::vector<std::string> Units(const std::string& text) {
    std::vector<std::string> units;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte of a UTF-8 character gives its length, so 0xE5 yields 3 bytes. This needs
        // well-formed text, as a stray continuation byte would be taken for a two-byte lead.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units.push_back(text.substr(at, length));
        at += length;
    }
    return units;
}

TEST(TextLookup, GeneralMasksLettersAndIdeographsOnly) {
    TextLookup lookup(kTables);
    const auto land = Units(lookup.Translate("地价", "General"));
    ASSERT_EQ(land.size(), 2u);
    EXPECT_TRUE(IsSign(land[0]) && IsSign(land[1]));

    const auto score = Units(lookup.Translate("Score2000", "General"));
    ASSERT_EQ(score.size(), 9u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(IsSign(score[i])) << i;
    }
    EXPECT_EQ(score[5] + score[6] + score[7] + score[8], "2000");

    // The markers lose their letters, so masked texts have no line breaks and no tags.
    const auto marked = Units(lookup.Translate("<b>*n{Num}</b>", "General"));
    // Fourteen units are the fourteen characters of the key. Had "*n" first become a line feed,
    // there would be thirteen.
    ASSERT_EQ(marked.size(), 14u);
    EXPECT_EQ(marked[0], "<");
    EXPECT_TRUE(IsSign(marked[1]));
    EXPECT_EQ(marked[2] + marked[3], ">*");
    EXPECT_TRUE(IsSign(marked[4]));
    EXPECT_EQ(marked[5], "{");

    // Kana, Greek and Cyrillic are letters too; punctuation, digits and blanks are kept.
    const auto mixed = Units(lookup.Translate("あ α Ж，1", "General"));
    ASSERT_EQ(mixed.size(), 7u);
    EXPECT_TRUE(IsSign(mixed[0]) && IsSign(mixed[2]) && IsSign(mixed[4]));
    EXPECT_EQ(mixed[1] + mixed[3] + mixed[5] + mixed[6], "  ，1");
    EXPECT_TRUE(lookup.Missing().empty());
}

TEST(TextLookup, BlankSeparatesWordsInEnglishOnly) {
    for (const char* code : {"SC", "TC", "DE", "JP", "General", "en"}) {
        EXPECT_EQ(TextLookup::Blank(code), "") << code;
    }
    EXPECT_EQ(TextLookup::Blank("EN"), " ");
}

TEST(TextLookup, ATextAnyTableShowsIsFoundInAnotherLanguageAndAnyOtherIsNot) {
    TextLookup lookup(kTables);
    EXPECT_EQ(lookup.InLanguage("新手地图", "EN"), "Beginner Map");
    // The source language is not given. Two keys read "Strom" in German, but both read "供电" in
    // Simplified Chinese, so either row gives the same answer.
    EXPECT_EQ(lookup.InLanguage("Strom", "SC"), "供电");
    EXPECT_EQ(lookup.InLanguage("Power Supply", "EN"), "Power Supply");
    // Filled in, or the player's own: no row shows it, and nothing is recorded as missing.
    EXPECT_EQ(lookup.InLanguage("Harbour Row", "DE"), std::nullopt);
    EXPECT_EQ(lookup.Missing(), std::vector<std::string>{});
}

// Values just outside and just inside both ends pin the range as 0x4E00 to 0x9FFF inclusive; Kana
// and Latin letters fall outside it.
TEST(TextLookup, IsChineseCharacterCoversTheUnifiedIdeographBlock) {
    const std::pair<char16_t, bool> cases[] = {
        {0x4DFF, false}, {0x4E00, true}, {0x9FFF, true}, {0xA000, false}, {0x3042, false}, {0x0041, false},
    };
    for (const auto& [unit, chinese] : cases) {
        EXPECT_EQ(TextLookup::IsChineseCharacter(unit), chinese) << std::hex << static_cast<int>(unit);
    }
}

TEST(TextLookup, RetranslateTakesTheLastRowWithTheShownText) {
    TextLookup lookup(kTables);
    // "Eletric" and "供电" both read "供电" in Chinese; the later row decides.
    EXPECT_EQ(lookup.Retranslate("供电", "SC", "EN"), "Power Supply");
    // "年" and "年(缩写)" share the Chinese "年": the abbreviation stands later.
    EXPECT_EQ(lookup.Retranslate("年", "SC", "EN"), "Y");
    EXPECT_EQ(lookup.Retranslate("Strom", "DE", "EN"), "Power Supply");
    // Shown line feeds are compared as "*n".
    EXPECT_EQ(lookup.Retranslate("a\n\nb\nc", "EN", "SC"), "a\n\nb\nc");
    // Leaving a language without a table compares with the Chinese table.
    EXPECT_EQ(lookup.Retranslate("新手地图", "General", "EN"), "Beginner Map");
    // A text that no row shows is translated as it stands.
    EXPECT_EQ(lookup.Retranslate("无此文本", "SC", "EN"), "无此文本");
}

}  // namespace
}  // namespace veltrane::localisation
