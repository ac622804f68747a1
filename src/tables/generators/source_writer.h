#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace veltrane::tables::generators {

// `text` as a C++ string literal, quotes included. UTF-8 passes through unchanged;
// quotes, backslashes and control characters are escaped so any cell text compiles.
std::string CppStringLiteral(std::string_view text);

// Writes `content` to `path` through a temporary file in the same folder, renamed over
// the old file only once it is complete, so a failed run leaves the old file in place.
// Throws std::runtime_error naming the file on failure.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace veltrane::tables::generators
