/*
 * Searches lists of texts by exact, case-sensitive comparison, and rewrites substrings in one
 * left-to-right pass over the original string.
 */
#include "state/text_lists.h"

#include <algorithm>

namespace veltrane::state {

std::size_t HaveStringCount(const List<Text>& list, std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(list.Get(), [text](const Text& t) { return t == text; }));
}

bool ListHolds(const List<Text>& list, std::string_view text) {
    return std::ranges::any_of(list.Get(), [text](const Text& t) { return t == text; });
}

bool RemoveFirstText(List<Text>& list, std::string_view text) {
    if (!ListHolds(list, text)) return false;
    auto& texts = *list;
    // The check above guarantees a match; erasing the end iterator would be undefined.
    texts.erase(std::ranges::find_if(texts, [text](const Text& t) { return t == text; }));
    return true;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    std::size_t at = text.find(from);
    if (at == std::string::npos) return text;
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (at != std::string::npos) {
        result.append(text, start, at - start);
        result.append(to);
        // The search resumes after the match in the original text, so inserted text is never
        // matched again: "aa" with "a" replaced by "aa" gives "aaaa" and ends.
        start = at + from.size();
        at = text.find(from, start);
    }
    result.append(text, start, std::string::npos);
    return result;
}

}  // namespace veltrane::state
