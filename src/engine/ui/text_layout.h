#pragma once

#include "engine/math.h"
#include "engine/ui/text_shaper.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace veltrane::engine::ui {

// How a block of text is set.
struct TextStyle {
    int pixelSize = 16;
    bool bold = false;           // the whole text; <b> marks parts
    bool richText = true;
    int wrapWidth = 0;           // pixels; 0 keeps each line whole
    float lineSpacing = 1;       // times the line height
    float alignX = 0;            // 0 left, 0.5 centre, 1 right
    Color color;                 // of the parts without a colour tag
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// One piece of a line in one face and colour, placed from the left of its line.
struct TextRun {
    const FontFace* face = nullptr;
    std::string text;
    Color color;
    int x = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    int width = 0;
    int ascent = 0;
    int height = 0;  // of the line, spacing included
    int y = 0;       // top of the line from the top of the block
};

// A text broken into lines and runs, with its size in pixels.
struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    // Characters that no face has: drawn with the first face (as its "missing" box).
    int missingGlyphs = 0;
    // A word wider than the line was cut between its characters.
    bool cutWords = false;
};

// Lays text out with one shaper and one font set: rich-text spans, a face per character (the
// first that has it), line breaks at "\n", and wrapping at spaces and between East Asian
// characters (never before closing or after opening punctuation; a word longer than the line
// is cut between characters). Keeps what it learnt of faces and widths for later texts.
class TextLayouter {
public:
    TextLayouter(TextShaper& shaper, FontSet fonts);

    const FontSet& Fonts() const { return fonts_; }
    TextShaper& Shaper() { return shaper_; }
    TextLayout Layout(std::string_view text, const TextStyle& style);
    // Draws a layout into a new image of its size (plus `pad` on every side), transparent elsewhere.
    engine::Image Render(const TextLayout& layout, int pixelSize, int pad);

private:
    struct Piece;
    const FontFace* FaceFor(char32_t codepoint, bool bold, bool& missing);
    int Width(const FontFace* face, int pixelSize, std::string_view text);
    const FaceMetrics& MetricsOf(const FontFace* face, int pixelSize);

    TextShaper& shaper_;
    FontSet fonts_;
    std::map<std::pair<char32_t, bool>, std::pair<const FontFace*, bool>> faceOf_;
    std::map<std::tuple<const FontFace*, int, std::string>, int, std::less<>> widths_;
    std::map<std::pair<const FontFace*, int>, FaceMetrics> metrics_;
};

}  // namespace veltrane::engine::ui
