#include "localisation/language_data.h"

namespace veltrane::localisation {
namespace {

const std::string kDefaultLanguage = "SC";
const std::string* boundLanguage = &kDefaultLanguage;

class CurrentLanguageTexts : public tables::TextLookup {
public:
    std::string Translate(std::string_view key) const override { return LanguageData::trans(key); }
};

}  // namespace

const tables::TextLookup& LanguageData::Texts() {
    static const CurrentLanguageTexts texts;
    return texts;
}

TextLookup& LanguageData::Lookup() {
    static TextLookup lookup(GeneratedTextTables());
    return lookup;
}

std::string LanguageData::trans(std::string_view key) {
    return Lookup().Translate(key, *boundLanguage);
}

std::string LanguageData::Blank() {
    return std::string(TextLookup::Blank(*boundLanguage));
}

const std::vector<std::string>& LanguageData::UnTransText() {
    return Lookup().Missing();
}

void LanguageData::BindLanguage(const std::string* code) {
    boundLanguage = code != nullptr ? code : &kDefaultLanguage;
}

std::string_view LanguageData::Language() {
    return *boundLanguage;
}

}  // namespace veltrane::localisation
