#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "state/value_kinds.h"

namespace veltrane::state {

// How many texts of the list equal `text` (ordinal comparison; a null text equals nothing):
// ListExtensionClass.HaveStringCount. 0 for an empty or null list.
std::size_t HaveStringCount(const List<Text>& list, std::string_view text);
// Whether some text of the list equals `text`.
bool ListHolds(const List<Text>& list, std::string_view text);
// Removes the first text equal to `text`; false when there was none.
bool RemoveFirstText(List<Text>& list, std::string_view text);

// Plain ordinal replacement of every occurrence of `from` (which must not be empty: an empty
// one changes nothing), as callers fill placeholders after a lookup.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace veltrane::state
