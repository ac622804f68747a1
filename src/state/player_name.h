#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "state/text.h"

// A name the player gives: a city's, a district's or a save's. The naming window lets only such
// names be typed; every command that names something and every reader of a name in a file hold
// the same rule, so a name from anywhere fits the HUD's label and the save list's line.
namespace veltrane::state {

// Characters (code points) a name may have.
inline constexpr std::size_t kNameCharacterLimit = 24;

// Why the text is no name the player could have typed (not UTF-8, a control character, longer
// than the limit), in plain words; nothing for a good name. The empty name is the caller's.
std::optional<std::string> NameProblem(std::string_view name);
// The name a text read from a file stands for: each bad byte as U+FFFD, control characters
// dropped, cut to the limit.
std::string MendedName(std::string_view raw);
// Mends a name read into a record in place; a null one stays null.
void MendName(Text& name);

}  // namespace veltrane::state
