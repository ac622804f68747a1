#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace veltrane::engine {

// The code points of `codepoints` that face `faceIndex` of the font file at `path` has no glyph
// for, in the order given; none when the file or the face cannot be opened.
std::optional<std::vector<char32_t>> MissingGlyphs(const std::filesystem::path& path, int faceIndex,
                                                   std::span<const char32_t> codepoints);

// True when the face holds a glyph for every code point.
bool FontHasGlyphs(const std::filesystem::path& path, int faceIndex, std::span<const char32_t> codepoints);

}  // namespace veltrane::engine
