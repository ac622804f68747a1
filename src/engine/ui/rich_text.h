#pragma once

#include "engine/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine::ui {

// A piece of text in one style.
struct StyledSpan {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  // none: the text node's own colour
    friend bool operator==(const StyledSpan&, const StyledSpan&) = default;
};

// Splits rich text into spans: <b>…</b> and <Color=#RRGGBB>…</Color> (also #RRGGBBAA, #RGB, any
// case, nested). A tag that is not one of these, or that is never closed by '>', stays as text;
// a closing tag with nothing open is dropped.
std::vector<StyledSpan> ParseRichText(std::string_view text);

// The text without its tags.
std::string StripRichText(std::string_view text);

// "#RRGGBB", "#RRGGBBAA" or "#RGB" (the '#' may be left out); none for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace veltrane::engine::ui
