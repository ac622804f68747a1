/*
 * Turns marked-up text into styled spans in a single pass from left to right. Characters gather in
 * a pending buffer under the current style, and a recognised tag flushes that buffer before it
 * changes the style. Bold and colour each have their own stack of earlier values, so the two kinds
 * of tag may close in either order. Stripping runs the same parse and joins the spans' text, so
 * both agree on what counts as a tag.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>

namespace veltrane::engine::ui {

namespace {

// The casts matter because std::tolower is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    bool bold = false;
    std::optional<Color> color;
};

}  // namespace

// Drops each leading '#', then widens the short form by doubling its digits: "#F80" becomes
// FF8800, giving red 1, green 136/255 and blue 0. The length check leaves an even number of
// digits, so reading them in pairs stays in bounds.
std::optional<Color> ParseHexColor(std::string_view text) {
    while (!text.empty() && text.front() == '#') text.remove_prefix(1);
    std::string digits;
    if (text.size() == 3) {
        for (char c : text) digits += std::string(2, c);
    } else if (text.size() == 6 || text.size() == 8) {
        digits = text;
    } else {
        return std::nullopt;
    }
    // Alpha starts at 1, so a colour without alpha digits is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = float(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<StyledSpan> ParseRichText(std::string_view text) {
    std::vector<StyledSpan> spans;
    std::vector<bool> boldStack;
    std::vector<std::optional<Color>> colorStack;
    Style style;
    std::string pending;
    // Must run before the style changes, since it stamps the pending text with the current style.
    // Text in the same style as the last span is joined to it, so "a<b></b>b" gives one span,
    // "ab".
    auto flush = [&] {
        if (pending.empty()) return;
        if (!spans.empty() && spans.back().bold == style.bold && spans.back().color == style.color) {
            spans.back().text += pending;
        } else {
            spans.push_back({pending, style.bold, style.color});
        }
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            pending += text[i++];
            continue;
        }
        const std::size_t close = text.find('>', i);
        if (close == std::string_view::npos) {
            pending += text.substr(i);
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (EqualsNoCase(tag, "b")) {
            flush();
            // Saves the style outside the tag rather than assuming it was plain, so closing an
            // inner bold inside an outer one leaves the text bold.
            boldStack.push_back(style.bold);
            style.bold = true;
        } else if (EqualsNoCase(tag, "/b")) {
            flush();
            if (!boldStack.empty()) {
                style.bold = boldStack.back();
                boldStack.pop_back();
            }
        } else if (tag.size() > 6 && EqualsNoCase(tag.substr(0, 6), "color=")) {
            std::string_view value = tag.substr(6);
            // The length check keeps a lone quote mark from counting as both the opening and the
            // closing one.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            if (auto color = ParseHexColor(value)) {
                flush();
                colorStack.push_back(style.color);
                style.color = *color;
            } else {
                known = false;
            }
        } else if (EqualsNoCase(tag, "/color")) {
            flush();
            if (!colorStack.empty()) {
                style.color = colorStack.back();
                colorStack.pop_back();
            }
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Takes just the '<' as text and goes on right after it, so a real tag further in is
            // still found: "<<b>" gives a literal '<' and then turns bold on.
            pending += '<';
            ++i;
        }
    }
    flush();
    return spans;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const StyledSpan& span : ParseRichText(text)) out += span.text;
    return out;
}

}  // namespace veltrane::engine::ui
