// The game's own five tables, as generated from data/Trans.xlsx.
#include "game/game_manager.h"
#include "localisation/language_data.h"
#include "localisation/text_check.h"
#include "localisation/text_markup.h"
#include "support/parts_under_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace veltrane::localisation {
namespace {

// gtest builds a new fixture object for each test, so a language chosen in one test does not carry
// over to the next through context_.
class GameTexts : public ::testing::Test {
protected:
    // Writes the language into the settings first, because trans is given only the key. The choice
    // stays in force after the call, for later trans calls on the same context.
    std::string In(const std::string& language, std::string_view key) {
        game::SettingsOf(context_).Language = language;
        return Texts().trans(key);
    }
    LanguageData& Texts() { return LanguageOf(context_); }

    game::GameContext context_{veltrane::testing::PartsUnderTest()};
};

TEST_F(GameTexts, TheFiveTablesPassTheCheck) {
    const TextCheckReport report = CheckTextTables(GeneratedTextTables());
    EXPECT_THAT(report.faults, ::testing::IsEmpty());
    // A wrong number of tables ends the test here; with an empty list the loop below would check
    // nothing and pass.
    ASSERT_EQ(report.tableRows.size(), 5u);
    for (const auto& [code, rows] : report.tableRows) {
        EXPECT_EQ(rows, report.keyCount) << code;
    }
}

TEST_F(GameTexts, FixedLookups) {
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"SC", "教学地图", "新手地图"},   {"EN", "年(缩写)", "Y"},         {"DE", "年(缩写)", "Jahr"},
        {"DE", "Museum", "Museum"},       {"TC", "教学地图", "新手地圖"},  {"JP", "教学地图", "初心者マップ"},
        {"JP", "年(缩写)", "年"},         {"JP", "日(缩写)", "日"},        {"SC", "Res", "住宅区"},
        {"SC", "Gov", "市政厅"},          {"SC", "Shizhengting", "市政厅"}, {"SC", "Eletric", "供电"},
        {"EN", "Population", "Population"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(In(c.language, c.key), c.text) << c.language << " " << c.key;
    }
}

// "市政厅" is what "Gov" shows in Simplified Chinese, but it is not a key itself, so asking for it is
// a miss.
TEST_F(GameTexts, AMissIsShownAsTheKeyAndRecordedOnce) {
    const auto before = Texts().UnTransText().size();
    EXPECT_EQ(In("EN", "市政厅"), "市政厅");
    EXPECT_EQ(In("EN", "市政厅"), "市政厅");
    EXPECT_EQ(In("JP", "市政厅"), "市政厅");
    EXPECT_EQ(In("SC", "CBD"), "CBD");
    // Counting from the earlier size allows for entries already there. The two new ones are "市政厅",
    // asked for three times, and "CBD"; the German miss below comes after the count.
    EXPECT_EQ(Texts().UnTransText().size(), before + 2);
    EXPECT_EQ(In("DE", "不存在的文本*n第二行"), "不存在的文本\n第二行");
}

TEST_F(GameTexts, WalkingATableFollowsTheSharedOrder) {
    const TextTable* chinese = Texts().Lookup().Table("SC");
    ASSERT_NE(chinese, nullptr);
    const auto entries = chinese->Entries();
    EXPECT_EQ(entries.front().key, "新游戏");
    // Gives the row index of a key, or entries.size() when no row has it, so comparing with the
    // size doubles as a test for presence.
    auto position = [&](std::string_view key) {
        return std::find_if(entries.begin(), entries.end(), [&](const TextEntry& e) { return e.key == key; }) -
               entries.begin();
    };
    // Trans.xlsx ends with the privacy notice; the workbooks of the parts of the game follow it.
    EXPECT_LT(position("PrivacyText"), static_cast<std::ptrdiff_t>(entries.size()));
    // "PrivacyText" is known to have a row by now, so this shows that "硅" has one too: an absent
    // key would get the size, which could not be the smaller value.
    EXPECT_GT(position("PrivacyText"), position("硅"));
    EXPECT_LT(position("Eletric"), position("供电"));
    EXPECT_LT(position("Silicon"), position("硅"));
    for (const std::string_view language : kLanguageCodes) {
        const TextTable* table = Texts().Lookup().Table(language);
        ASSERT_NE(table, nullptr) << language;
        // The sizes have to agree before the loop indexes both lists with the same i.
        ASSERT_EQ(table->Entries().size(), entries.size()) << language;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ASSERT_EQ(table->Entries()[i].key, entries[i].key) << language << " row " << i;
        }
    }
}

TEST_F(GameTexts, TheLanguageSwitchTakesTheLaterOfSharedTexts) {
    TextLookup& lookup = Texts().Lookup();
    // "Traffic", "Transportation" and the Chinese key for traffic all read "Transportation".
    EXPECT_EQ(lookup.Table("EN")->KeyOfShownText("Transportation"), "交通");
    EXPECT_EQ(lookup.Retranslate("Transportation", "EN", "SC"), "交通");
    // "Food" and "Grain" both read "Nahrungsmittel"; the later "Grain" wins.
    EXPECT_EQ(lookup.Table("DE")->KeyOfShownText("Nahrungsmittel"), "Grain");
    // The expected text is read through In, so the check is on the row chosen and does not depend
    // on the English wording.
    EXPECT_EQ(lookup.Retranslate("Nahrungsmittel", "DE", "EN"), In("EN", "Grain"));
    // A label showing "年" becomes the English abbreviation of the year.
    EXPECT_EQ(lookup.Retranslate("年", "SC", "EN"), "Y");
}

TEST_F(GameTexts, TextsKeepTheirBlanks) {
    for (const std::string_view language : kLanguageCodes) {
        // In takes a std::string, and a string_view does not convert to one implicitly.
        const std::string code(language);
        EXPECT_TRUE(In(code, "{BuildingName}影响: ").ends_with(" ")) << language;
        EXPECT_TRUE(In(code, "已复制到剪切板: ").ends_with(" ")) << language;
    }
    EXPECT_EQ(In("EN", "{BuildingName}影响:"), "{BuildingName}影响:") << "the key without its blank has no row";
    const std::string fireTech = In("EN", "FireTech");
    // U+200B is a zero width space, so its loss would not show when reading the text.
    EXPECT_TRUE(fireTech.starts_with("\u200B") && fireTech.ends_with("\u200B"));
}

TEST_F(GameTexts, TheResearchFinishedNoticeIsTwoSentences) {
    for (const std::string_view language : kLanguageCodes) {
        const std::string code(language);
        // Both In calls set the same language, so the unspecified order in which the arguments are
        // evaluated does not matter.
        const std::string finished = ReplaceAll(In(code, "{Name}的研究完成了"), "{Name}", In(code, "SchoolExpand"));
        const std::string upgrade =
            ReplaceAll(In(code, "，可以在{Building}中启用新升级"), "{Building}", In(code, "PrimarySchool"));
        EXPECT_EQ(finished.find('{'), std::string::npos) << language;
        EXPECT_EQ(upgrade.find('{'), std::string::npos) << language;
        // A translation without the {Building} placeholder would pass the search for '{' too;
        // finding the school's name shows that the replacement took place.
        EXPECT_NE(upgrade.find(In(code, "PrimarySchool")), std::string::npos) << language;
        if (language == "EN" || language == "DE") {
            EXPECT_TRUE(upgrade.starts_with(" ")) << language << ": the second sentence follows the first";
        }
    }
}

TEST_F(GameTexts, MarkupBecomesLineFeeds) {
    for (const std::string_view language : kLanguageCodes) {
        const std::string code(language);
        for (const char* key : {"EasyText", "NormalText", "HardText"}) {
            const std::string text = In(code, key);
            EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 3) << language << " " << key;
        }
        const std::string privacy = In(code, "PrivacyText");
        EXPECT_NE(privacy.find('\n'), std::string::npos) << language;
        EXPECT_EQ(privacy.find("<br>"), std::string::npos) << language;
        // Placeholders in braces are not markup: trans leaves them in the text for the caller to
        // fill.
        EXPECT_NE(In(code, "FiscalShortfall").find("{Month}"), std::string::npos) << language;
    }
}

}  // namespace
}  // namespace veltrane::localisation
