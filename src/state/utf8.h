#pragma once

#include <string>
#include <string_view>

namespace veltrane::state {

// Every text the game takes from a file is UTF-8 from then on: a byte that starts no valid
// sequence (a stray continuation byte, a cut or overlong sequence, a surrogate, a code point
// beyond U+10FFFF) becomes U+FFFD, so every JSON writer, every drawn text and every file name
// built from a text sees valid UTF-8.
bool IsValidUtf8(std::string_view text) noexcept;
// Replaces `out` with `raw`, each bad byte as U+FFFD.
void AssignValidUtf8(std::string& out, std::string_view raw);
std::string ValidUtf8(std::string_view raw);

}  // namespace veltrane::state
