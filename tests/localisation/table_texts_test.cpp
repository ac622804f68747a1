// The tables compose their texts through the text lookup of the localisation.
#include "game/game_manager.h"
#include "localisation/language_data.h"
#include "localisation/text_context.h"
#include "tables/block_static_data.h"
#include "tables/city_level_static_data.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::localisation {
namespace {

using tables::BlockStaticData;
using tables::CityLevelStaticData;

// Collects the English texts, switches the setting, collects the German ones, and compares them
// only afterwards as stored strings.
TEST(TableTexts, TheTablesTranslateThroughTrans) {
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    LanguageData& language = LanguageOf(context);
    // This one reference serves both languages: a lookup that fixed its language here would return
    // English again below and fail the German checks.
    const tables::TextLookup& texts = language.Texts();
    game::SettingsOf(context).Language = "EN";
    const std::string englishLevel = CityLevelStaticData::ReturnCityLevelTitleStr(3, texts);
    const std::string englishUnit = BlockStaticData::BlockTypeProgressString("Res", texts);
    const std::string englishKey = language.trans(CityLevelStaticData::ReturnCityLevelTitleKey(3));
    // The same lookup follows a change of language at once.
    game::SettingsOf(context).Language = "DE";
    const std::string germanLevel = CityLevelStaticData::ReturnCityLevelTitleStr(3, texts);
    const std::string germanUnit = BlockStaticData::BlockTypeProgressString("Res", texts);
    const std::string germanKey = language.trans(CityLevelStaticData::ReturnCityLevelTitleKey(3));

    EXPECT_EQ(englishLevel, englishKey);
    EXPECT_EQ(germanLevel, germanKey);
    // The equalities above would also hold if both languages gave the same text, such as the bare
    // key; this rules that out.
    EXPECT_NE(englishLevel, germanLevel);
    // The setting is already DE here, so the English text has to come from a context that names
    // its language.
    EXPECT_EQ(englishUnit, TextContext(language.Lookup(), "EN").T("人口"));
    EXPECT_EQ(germanUnit, TextContext(language.Lookup(), "DE").T("人口"));
    EXPECT_NE(englishUnit, germanUnit);
}

TEST(TableTexts, AComposingContextKeepsItsLanguage) {
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    // Fixed to JP before the setting becomes EN, so the two languages differ when the level title
    // is composed.
    const TextContext japanese(LanguageOf(context).Lookup(), "JP");
    game::SettingsOf(context).Language = "EN";
    const std::string level = CityLevelStaticData::ReturnCityLevelTitleStr(0, japanese);
    EXPECT_EQ(level, japanese.T(CityLevelStaticData::ReturnCityLevelTitleKey(0)));
    // Current() follows the setting, here EN; a title composed in the settings language would
    // equal this text and fail.
    EXPECT_NE(level, LanguageOf(context).Current().T(CityLevelStaticData::ReturnCityLevelTitleKey(0)));
}

}  // namespace
}  // namespace veltrane::localisation
