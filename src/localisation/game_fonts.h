#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::localisation {

// One face of a font file: TrueType collections hold several, told apart by index.
struct FontFace {
    std::string path;
    int faceIndex = 0;
};

// The faces the game draws a language's texts with; a character is taken from the first face
// that has it. Noto Sans CJK in its Simplified Chinese, Traditional Chinese or Japanese design;
// DejaVu Sans for English and German (it has the arrows, zero-width and narrow no-break spaces
// those tables use), backed by the Chinese face for the full-width brackets of composed lines.
// The layout check "General" adds DejaVu Sans behind the Chinese face for its geometric signs.
std::vector<FontFace> GameFontFaces(std::string_view language);

}  // namespace veltrane::localisation
