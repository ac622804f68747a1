#pragma once

#include "localisation/text_lookup.h"
#include "tables/text_lookup.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::localisation {

// The one road from a text key to what the player reads: the game's five generated tables,
// looked up under the language code of the settings at the moment of each call.
class LanguageData {
public:
    LanguageData() = delete;

    static std::string trans(std::string_view key);

    // " " in English, "" in every other language: the separator inside composed effect lines.
    static std::string Blank();

    static bool IsChineseCharacter(char16_t unit) { return TextLookup::IsChineseCharacter(unit); }

    // Keys that had no row, each once, in the order first met; never cleared while the game runs.
    static const std::vector<std::string>& UnTransText();

    static std::span<const std::string_view> GeneralIcon() { return kGeneralIcon; }

    // Makes the lookup read this code (the settings record's language) on every call; null
    // returns to the built-in code "SC".
    static void BindLanguage(const std::string* code);
    static std::string_view Language();

    // `trans` for the tables' texts: each call reads the language of that moment.
    static const tables::TextLookup& Texts();

    // The lookup itself, for the language switch and the maintainer commands.
    static TextLookup& Lookup();
};

}  // namespace veltrane::localisation
