/*
 * Turns keys into texts and shown texts back into keys, over tables indexed on first use.
 * Translate and the reverse lookups all go through Table, and a reverse lookup ends in Translate
 * once it has a key. Lookups change the index cache, the record of misses and the random state, so
 * calls from several threads need outside locking.
 */
#include "localisation/text_lookup.h"

#include "localisation/text_markup.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace veltrane::localisation {
namespace {

bool IsLetterOrIdeograph(char32_t unit) {
    // The range guard keeps the cast from cutting off high bits: U+14E00 would otherwise pass as
    // U+4E00.
    if (unit <= 0xFFFF && TextLookup::IsChineseCharacter(static_cast<char16_t>(unit))) {
        return true;
    }
    const auto category = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(unit)));
    return category == U_UPPERCASE_LETTER || category == U_LOWERCASE_LETTER || category == U_TITLECASE_LETTER ||
           category == U_MODIFIER_LETTER || category == U_OTHER_LETTER;
}

// Length of the UTF-8 sequence starting at `at` and its code point; a malformed byte counts as
// one unit that is no letter.
std::pair<std::size_t, char32_t> DecodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The high bits of the lead byte give the length, so 0xE5 starts three bytes; a stray
    // continuation byte gives 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) {
        return {1, 0xFFFD};
    }
    // The mask strips the length bits. For E5 B8 82: 0xE5 & 0x0F is 5, then 0x178, then 0x5E02.
    // ASCII skips the mask, which would lose bit 0x40.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is given up, so the next bytes are decoded afresh.
            return {1, 0xFFFD};
        }
        code = (code << 6) | (next & 0x3F);
    }
    return {length, code};
}

}  // namespace

bool IsLanguageCode(std::string_view code) {
    return std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code) != kLanguageCodes.end();
}

// `tables_` runs parallel to `data_`, with null for a table not yet built. `data_` is only a view,
// so the caller's array must outlive this object.
TextLookup::TextLookup(std::span<const TextTableData> tables, std::uint32_t maskSeed)
    : data_(tables), tables_(tables.size()), random_(maskSeed) {}

const TextTable* TextLookup::Table(std::string_view language) {
    if (!IsLanguageCode(language)) {
        return nullptr;
    }
    for (std::size_t i = 0; i < data_.size(); ++i) {
        if (data_[i].code == language) {
            if (!tables_[i]) {
                tables_[i] = std::make_unique<TextTable>(data_[i]);
            }
            return tables_[i].get();
        }
    }
    return nullptr;
}

std::string TextLookup::Translate(std::string_view key, std::string_view language) {
    if (const TextTable* table = Table(language)) {
        if (const auto text = table->Find(key)) {
            return ConvertLineBreaks(*text);
        }
    }
    // "General" has no table, so each key lands here and none is recorded as missing.
    if (language == kGeneralCode) {
        return ConvertLineBreaks(Mask(key));
    }
    RecordMissing(key);
    return ConvertLineBreaks(key);
}

void TextLookup::RecordMissing(std::string_view key) {
    // The set answers whether a key is known, while the vector keeps the order of first misses.
    if (missingSet_.find(key) == missingSet_.end()) {
        missingSet_.emplace(key);
        missing_.emplace_back(key);
    }
}

std::string TextLookup::Mask(std::string_view key) {
    std::string masked;
    masked.reserve(key.size() * 2);
    std::uniform_int_distribution<std::size_t> pick(0, kGeneralIcon.size() - 1);
    for (std::size_t at = 0; at < key.size();) {
        const auto [length, code] = DecodeUtf8(key, at);
        // A code point beyond the BMP is a surrogate pair in UTF-16, and surrogates are no letters.
        if (code <= 0xFFFF && IsLetterOrIdeograph(code)) {
            // Each letter draws from the shared generator, so masking the same key again can give
            // other signs.
            masked.append(kGeneralIcon[pick(random_)]);
        } else {
            masked.append(key.substr(at, length));
        }
        at += length;
    }
    return masked;
}

std::string TextLookup::Retranslate(std::string_view shown, std::string_view previous, std::string_view next) {
    const TextTable* table = Table(previous);
    if (table == nullptr) {
        // "General" and unknown codes have no table to search, so the text is looked up as
        // Simplified Chinese.
        table = Table("SC");
    }
    const std::string stored = StoredForm(shown);
    if (table != nullptr) {
        if (const auto key = table->KeyOfShownText(stored)) {
            return Translate(*key, next);
        }
    }
    // An unmatched text is tried as a key itself; without a row it stays as shown and counts as a
    // miss.
    return Translate(shown, next);
}

std::optional<std::string> TextLookup::InLanguage(std::string_view shown, std::string_view language) {
    const std::string stored = StoredForm(shown);
    // The language asked for first: a row that two tables show alike is its own.
    std::vector<std::string_view> codes{language};
    for (const std::string_view code : kLanguageCodes) {
        if (code != language) codes.push_back(code);
    }
    for (const std::string_view code : codes) {
        const TextTable* table = Table(code);
        if (!table) continue;
        if (const auto key = table->KeyOfShownText(stored)) return Translate(*key, language);
    }
    // Unlike Retranslate, a failed search leaves no entry in the record of misses.
    return std::nullopt;
}

std::string_view TextLookup::Blank(std::string_view language) {
    return language == "EN" ? " " : "";
}

bool TextLookup::IsChineseCharacter(char16_t unit) {
    // Units below the block wrap round to large values, so one comparison tests both ends: 0x0041
    // becomes 0xB241, above 0x5200. Without the cast the difference would be a negative int and
    // pass.
    return static_cast<char16_t>(unit - 0x4E00) < 0x5200;
}

}  // namespace veltrane::localisation
