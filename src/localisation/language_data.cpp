/*
 * Ties the text lookup to one context's settings: each call passes on the language code of that
 * moment, so a language switch needs no notice here.
 */
#include "localisation/language_data.h"

#include "game/game_manager.h"

namespace veltrane::localisation {

// `settings_` is a reference, so the context's settings must outlive this object.
LanguageData::LanguageData(game::GameContext& context)
    : settings_(game::SettingsOf(context)), lookup_(GeneratedTextTables()), texts_(*this) {}

std::string LanguageData::trans(std::string_view key) { return lookup_.Translate(key, Language()); }

std::string LanguageData::InCurrentLanguage(std::string_view shown) {
    return lookup_.InLanguage(shown, Language()).value_or(std::string(shown));
}

std::string LanguageData::Blank() const { return std::string(TextLookup::Blank(Language())); }

LanguageData& LanguageOf(game::GameContext& context) { return context.Get<LanguageData>(); }

}  // namespace veltrane::localisation
