// The tables compose their texts through the text lookup of the localisation.
#include "localisation/language_data.h"
#include "localisation/text_context.h"
#include "tables/block_static_data.h"
#include "tables/city_level_static_data.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrane::localisation {
namespace {

using tables::BlockStaticData;
using tables::CityLevelStaticData;

TEST(TableTexts, TheTablesTranslateThroughTrans) {
    const tables::TextLookup& texts = LanguageData::Texts();
    std::string language = "EN";
    LanguageData::BindLanguage(&language);
    const std::string englishLevel = CityLevelStaticData::ReturnCityLevelTitleStr(3, texts);
    const std::string englishUnit = BlockStaticData::BlockTypeProgressString("Res", texts);
    const std::string englishKey = LanguageData::trans(CityLevelStaticData::ReturnCityLevelTitleKey(3));
    // The same lookup follows a change of language at once.
    language = "DE";
    const std::string germanLevel = CityLevelStaticData::ReturnCityLevelTitleStr(3, texts);
    const std::string germanUnit = BlockStaticData::BlockTypeProgressString("Res", texts);
    const std::string germanKey = LanguageData::trans(CityLevelStaticData::ReturnCityLevelTitleKey(3));
    LanguageData::BindLanguage(nullptr);

    EXPECT_EQ(englishLevel, englishKey);
    EXPECT_EQ(germanLevel, germanKey);
    EXPECT_NE(englishLevel, germanLevel);
    EXPECT_EQ(englishUnit, TextContext(LanguageData::Lookup(), "EN").T("人口"));
    EXPECT_EQ(germanUnit, TextContext(LanguageData::Lookup(), "DE").T("人口"));
    EXPECT_NE(englishUnit, germanUnit);
}

TEST(TableTexts, AComposingContextKeepsItsLanguage) {
    const TextContext japanese(LanguageData::Lookup(), "JP");
    std::string language = "EN";
    LanguageData::BindLanguage(&language);
    const std::string level = CityLevelStaticData::ReturnCityLevelTitleStr(0, japanese);
    LanguageData::BindLanguage(nullptr);
    EXPECT_EQ(level, japanese.T(CityLevelStaticData::ReturnCityLevelTitleKey(0)));
    EXPECT_NE(level, TextContext(LanguageData::Lookup(), "EN").T(CityLevelStaticData::ReturnCityLevelTitleKey(0)));
}

}  // namespace
}  // namespace veltrane::localisation
