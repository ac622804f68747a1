/*
 * Pins the strings that NumTool::ShortNum gives for numbers of many sizes, first with the language
 * fixed by a TextContext, then with the language taken from the settings of a GameContext. The
 * case table runs through one loop that makes a context for the language of each row. The settings
 * test changes the language between two calls on the same context and compares both results.
 */
#include "game/game_manager.h"
#include "localisation/language_data.h"
#include "localisation/num_tool.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace veltrane::localisation {
namespace {

TEST(NumTool, ShortNumCutsToUnitsOfTheLanguage) {
    struct Case {
        const char* language;
        float value;
        int decimals;
        bool plus;
        std::string text;
    };
    TextLookup lookup(GeneratedTextTables());
    const TextContext chinese(lookup, "SC");
    // The Chinese unit words are looked up, so the expected strings follow the text tables instead
    // of repeating them.
    const std::string wan = chinese.T("万");
    const std::string yi = chinese.T("亿");
    // English leaves 9999 whole and turns 12345 into 12.3K, while SC leaves 99999 whole and cuts
    // 123456 to 12.34 units. With 0 decimals a shortened number still shows one digit unless it is
    // zero: 15500 gives 15.5K, 15000 gives 15K.
    const Case cases[] = {
        {"EN", 999.9f, 0, false, "999"},
        {"EN", 12345, 0, false, "12.3K"},
        {"EN", 123456, 2, false, "123.45K"},
        {"EN", 2500000, 1, true, "+2.5M"},
        {"EN", -12000, 0, false, "-12K"},
        {"EN", 999999, 2, false, "999.99K"},  // cut, never rounded up to 1M
        {"EN", 9999, 2, false, "9999"},
        {"EN", 15000, 0, false, "15K"},
        {"EN", 15500, 0, false, "15.5K"},
        {"DE", 3000000000.0f, 0, false, "3B"},
        {"EN", 0, 0, true, "+0"},
        {"EN", -0.4f, 0, false, "-0"},
        {"SC", 123456, 2, false, "12.34" + wan},
        {"SC", 99999, 0, false, "99999"},
        {"SC", 999999, 2, false, "99.99" + wan},
        {"SC", 250000000, 0, false, "2.5" + yi},
        {"JP", 580000, 0, false, "58" + TextContext(lookup, "JP").T("万")},
        {"TC", 15000, 0, false, "15000"},
        // Cut with whole numbers: a float cut of 10.11 lands just below it and loses a digit.
        {"EN", 10110, 2, false, "10.11K"},
        {"DE", 10110, 2, false, "10.11K"},
        {"EN", 1230000, 2, false, "1.23M"},
        {"EN", 2147483648.0f, 2, false, "2.14B"},
        {"SC", 1230000, 2, false, "123" + wan},
        {"JP", 110100000, 2, false, "1.1" + TextContext(lookup, "JP").T("亿")},
        {"EN", 12345, -3, false, "12.3K"},
        {"EN", 1e30f, 0, false, "1000000000B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumTool::ShortNum(c.value, c.decimals, c.plus, TextContext(lookup, c.language)), c.text)
            << c.language << " " << c.value << " " << c.decimals;
    }
    // NaN has no digits to cut and is expected as a plain zero.
    EXPECT_EQ(NumTool::ShortNum(std::nanf(""), 0, false, TextContext(lookup, "EN")), "0");
}

TEST(NumTool, ShortNumFollowsTheSettingsLanguage) {
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    game::SettingsOf(context).Language = "EN";
    const std::string english = NumTool::ShortNum(150000, 0, false, context);
    game::SettingsOf(context).Language = "SC";
    const std::string chinese = NumTool::ShortNum(150000, 0, false, context);
    EXPECT_EQ(english, "150K");
    // trans answers in the language set at this moment, which is still SC, so this check must run
    // before Language changes again.
    EXPECT_EQ(chinese, "15" + LanguageOf(context).trans("万"));
}

}  // namespace
}  // namespace veltrane::localisation
