/*
 * Opens one face of a font file just long enough to ask SDL_ttf which of the given code points it
 * has no glyph for.
 */
#include "engine/sdl/font_coverage.h"

#include <SDL_ttf.h>

namespace veltrane::engine {

std::optional<std::vector<char32_t>> MissingGlyphs(const std::filesystem::path& path, int faceIndex,
                                                   std::span<const char32_t> codepoints) {
    // TTF_Init counts its callers; the matching TTF_Quit leaves the library as it was found.
    if (TTF_Init() != 0) {
        return std::nullopt;
    }
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 12, faceIndex);
    if (font == nullptr) {
        // TTF_Init has already counted this call, so the failure path has to give that count back
        // too.
        TTF_Quit();
        return std::nullopt;
    }
    std::vector<char32_t> missing;
    for (const char32_t codepoint : codepoints) {
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) == 0) {
            missing.push_back(codepoint);
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return missing;
}

bool FontHasGlyphs(const std::filesystem::path& path, int faceIndex, std::span<const char32_t> codepoints) {
    // A face that cannot be opened counts as lacking glyphs, while an empty request on a face that
    // opens passes.
    const auto missing = MissingGlyphs(path, faceIndex, codepoints);
    return missing && missing->empty();
}

}  // namespace veltrane::engine
