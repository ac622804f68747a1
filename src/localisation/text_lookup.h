#pragma once

#include "localisation/text_table.h"
#include "localisation/text_table_data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace veltrane::localisation {

// The five language codes that have a table, in the order the lookup tests them.
inline constexpr std::array<std::string_view, 5> kLanguageCodes{"SC", "TC", "EN", "DE", "JP"};
// Shows every text with its letters replaced by signs, to judge layouts without reading.
inline constexpr std::string_view kGeneralCode = "General";
// The signs of the "General" code, in this order.
inline constexpr std::array<std::string_view, 4> kGeneralIcon{"\u2610", "\u25B3", "\u25EF", "\u2606"};

bool IsLanguageCode(std::string_view code);

// Key-to-text lookup over a set of language tables, with the record of keys that had no row.
// Each table's index is built the first time its language is asked for.
class TextLookup {
public:
    explicit TextLookup(std::span<const TextTableData> tables, std::uint32_t maskSeed = 1);

    // The text of `key` in `language`, line breaks converted; a key without a row comes back
    // as itself and is recorded once. There is no fallback to another language.
    std::string Translate(std::string_view key, std::string_view language);

    // The table of a language code, or none for "General", an unknown code or a missing column.
    const TextTable* Table(std::string_view language);

    // Keys that missed, each once, in the order of their first miss.
    const std::vector<std::string>& Missing() const { return missing_; }

    // What a text element showing `shown` in `previous` shows after the switch to `next`:
    // the key of the last row of the previous table whose text matches, translated anew.
    std::string Retranslate(std::string_view shown, std::string_view previous, std::string_view next);

    // A text as one of the tables shows it (a news line composed in the language of its day), in
    // `language`; none for a text no row shows (one with its placeholders filled, a player's name).
    std::optional<std::string> InLanguage(std::string_view shown, std::string_view language);

    // The word separator of composed effect lines: a blank in English, nothing elsewhere.
    static std::string_view Blank(std::string_view language);

    // True for a UTF-16 code unit in the CJK Unified Ideographs block U+4E00..U+9FFF.
    static bool IsChineseCharacter(char16_t unit);

private:
    std::string Mask(std::string_view key);
    void RecordMissing(std::string_view key);

    std::span<const TextTableData> data_;
    std::vector<std::unique_ptr<TextTable>> tables_;
    std::vector<std::string> missing_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_set<std::string, KeyHash, std::equal_to<>> missingSet_;
    std::minstd_rand random_;
};

}  // namespace veltrane::localisation
