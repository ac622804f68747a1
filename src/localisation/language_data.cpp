#include "localisation/language_data.h"

#include "state/game_manager.h"

namespace veltrane::localisation {

LanguageData::LanguageData(state::GameContext& context)
    : settings_(state::SettingsOf(context)), lookup_(GeneratedTextTables()), texts_(*this) {}

std::string LanguageData::trans(std::string_view key) { return lookup_.Translate(key, Language()); }

std::string LanguageData::Blank() const { return std::string(TextLookup::Blank(Language())); }

LanguageData& LanguageOf(state::GameContext& context) { return context.Get<LanguageData>(); }

}  // namespace veltrane::localisation
