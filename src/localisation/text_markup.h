#pragma once

#include "state/text_lists.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::localisation {

// Every "*n", then every "<br>", becomes a line feed: texts are stored on one line and broken
// only when shown.
std::string ConvertLineBreaks(std::string_view text);

// A shown text as the tables store it: each line feed written as "*n". The language switch
// compares shown texts with stored ones this way.
std::string StoredForm(std::string_view shown);

// The placeholder names in braces ("{Num}"), each occurrence, in order of appearance.
std::vector<std::string> PlaceholderNames(std::string_view text);

// Placeholders are filled by plain ordinal replacement after a lookup.
using state::ReplaceAll;

}  // namespace veltrane::localisation
