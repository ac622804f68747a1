/*
 * Checks which language code is chosen for a system locale, with EN as the answer for languages
 * the game does not offer.
 */
#include <gtest/gtest.h>

#include "engine/system_info.h"
#include "game/system_language.h"

namespace veltrane::game {
namespace {

TEST(SystemLanguage, FollowsTheLocaleOfTheSystem) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Chinese is decided by region or script: a bare "zh" or "zh_US" gives EN. Encodings and
    // modifiers such as ".UTF-8" and "@euro" do not matter.
    const Case cases[] = {
        {"zh_TW.UTF-8", "TC"}, {"zh_HK.UTF-8", "TC"}, {"zh_MO", "TC"},      {"zh-Hant", "TC"},
        {"zh_CN.UTF-8", "SC"}, {"zh_SG", "SC"},       {"zh-Hans", "SC"},    {"zh", "EN"},
        {"zh_US.UTF-8", "EN"}, {"de_DE.UTF-8", "DE"}, {"de_AT@euro", "DE"}, {"ja_JP.UTF-8", "JP"},
        {"en_US.UTF-8", "EN"}, {"fr_FR", "EN"},       {"C", "EN"},          {"POSIX", "EN"},
        {"", "EN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguageCode(engine::ParseLocale(c.locale)), c.language) << c.locale;
    }
}

}  // namespace
}  // namespace veltrane::game
