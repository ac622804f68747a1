#pragma once

#include "game/game_context.h"
#include "localisation/text_context.h"
#include "localisation/text_lookup.h"
#include "state/system_data.h"
#include "tables/text_lookup.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::localisation {

// The one road from a text key to what the player reads, in one game context: the game's five
// generated tables, looked up under the language of the context's settings at the moment of each
// call. A part of the context (LanguageOf), so each context keeps its own record of missing keys.
class LanguageData {
public:
    explicit LanguageData(game::GameContext& context);
    LanguageData(const LanguageData&) = delete;
    LanguageData& operator=(const LanguageData&) = delete;

    std::string trans(std::string_view key);

    // A text composed from a key in any of the languages, in the language of this moment; any
    // other text as it stands.
    std::string InCurrentLanguage(std::string_view shown);

    // " " in English, "" in every other language: the separator inside composed effect lines.
    std::string Blank() const;

    static bool IsChineseCharacter(char16_t unit) { return TextLookup::IsChineseCharacter(unit); }

    // Keys that had no row, each once, in the order first met; never cleared while the game runs.
    const std::vector<std::string>& UnTransText() const { return lookup_.Missing(); }

    static std::span<const std::string_view> GeneralIcon() { return kGeneralIcon; }

    // The settings record's language code.
    std::string_view Language() const { return settings_.Language.view(); }

    // `trans` for the tables' texts: each call reads the language of that moment.
    const tables::TextLookup& Texts() const { return texts_; }
    // The lookup under the language of this moment, for composing texts.
    TextContext Current() { return TextContext(lookup_, Language()); }

    // The lookup itself, for the language switch and the maintainer commands.
    TextLookup& Lookup() { return lookup_; }

private:
    class CurrentLanguageTexts final : public tables::TextLookup {
    public:
        explicit CurrentLanguageTexts(LanguageData& owner) : owner_(owner) {}
        std::string Translate(std::string_view key) const override { return owner_.trans(key); }

    private:
        LanguageData& owner_;
    };

    const state::SystemData& settings_;
    TextLookup lookup_;
    CurrentLanguageTexts texts_;
};

// The context's language data.
LanguageData& LanguageOf(game::GameContext& context);

}  // namespace veltrane::localisation
