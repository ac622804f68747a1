/*
 * Answers lookups over one language's rows in both directions: key to text through a hash index
 * built once, shown text to key by scanning the rows.
 */
#include "localisation/text_table.h"

#include <functional>

namespace veltrane::localisation {

std::size_t TextTable::KeyHash::operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
}

TextTable::TextTable(const TextTableData& data) : code_(data.code), entries_(data.entries) {
    // The index holds views into the rows' characters, not copies, so the data must outlive the
    // table.
    index_.reserve(entries_.size());
    // A repeated key keeps its first text, as the spreadsheet generator does.
    for (const TextEntry& entry : entries_) {
        index_.emplace(entry.key, entry.value);
    }
}

std::optional<std::string_view> TextTable::Find(std::string_view key) const {
    const auto found = index_.find(key);
    if (found == index_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string_view> TextTable::KeyOfShownText(std::string_view shown) const {
    std::optional<std::string_view> key;
    for (const TextEntry& entry : entries_) {
        // The scan goes on after a match, so of two rows with equal text the later key wins.
        if (entry.value == shown) {
            key = entry.key;
        }
    }
    return key;
}

}  // namespace veltrane::localisation
