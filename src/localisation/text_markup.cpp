/*
 * Converts line-break markers to line feeds and back, and extracts placeholders from texts, in
 * single forward scans that leave other markup untouched.
 */
#include "localisation/text_markup.h"

namespace veltrane::localisation {

std::string ConvertLineBreaks(std::string_view text) {
    // One pass does both replacements: neither marker can make or break the other.
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const std::string_view marker = c == '*' ? "*n" : c == '<' ? "<br>" : "";
        if (marker.empty() || text.substr(at, marker.size()) != marker) {
            ++at;
            continue;
        }
        // Unmarked stretches are copied whole; `start` marks the first byte not yet copied.
        result.append(text.substr(start, at - start));
        result.push_back('\n');
        at += marker.size();
        start = at;
    }
    result.append(text.substr(start));
    return result;
}

// Not an exact inverse of ConvertLineBreaks: "a<br>b" is shown with a line feed and comes back as
// "a*nb".
std::string StoredForm(std::string_view shown) {
    return ReplaceAll(std::string(shown), "\n", "*n");
}

std::vector<std::string> PlaceholderNames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t open = text.find('{');
    while (open != std::string_view::npos) {
        const std::size_t close = text.find_first_of("{}", open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        // A second opening brace restarts the name, so "{a{b}" yields "{b}". Names keep their
        // braces and repeats, "{}" is skipped, and an unclosed brace ends the scan.
        if (text[close] == '{') {
            open = close;
            continue;
        }
        if (close > open + 1) {
            names.emplace_back(text.substr(open, close - open + 1));
        }
        open = text.find('{', close + 1);
    }
    return names;
}

}  // namespace veltrane::localisation
