#pragma once

#include "localisation/text_table_data.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace veltrane::localisation {

// One language's texts with a hash index over its keys. The rows keep the spreadsheet's order,
// which the language switch depends on.
class TextTable {
public:
    explicit TextTable(const TextTableData& data);

    std::string_view Code() const { return code_; }
    std::span<const TextEntry> Entries() const { return entries_; }

    // The text of `key`, compared exactly (blanks and case included); none when the table lacks it.
    std::optional<std::string_view> Find(std::string_view key) const;

    // The language switch's reverse lookup: the key of the last row whose text equals `shown`,
    // a text as displayed with its line feeds written back as "*n".
    std::optional<std::string_view> KeyOfShownText(std::string_view shown) const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept;
    };

    std::string_view code_;
    std::span<const TextEntry> entries_;
    std::unordered_map<std::string_view, std::string_view, KeyHash, std::equal_to<>> index_;
};

}  // namespace veltrane::localisation
