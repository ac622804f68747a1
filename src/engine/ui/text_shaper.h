#pragma once

#include "engine/image.h"
#include "engine/log.h"
#include "engine/math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine::ui {

// One face of a font file (a TrueType collection holds several, told apart by index).
struct FontFace {
    std::string path;
    int faceIndex = 0;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// The faces a language's texts are drawn with, in fallback order: each character comes from the
// first face that has it. Bold text takes the bold faces, and the regular ones where no bold face
// has the character.
struct FontSet {
    std::vector<FontFace> regular;
    std::vector<FontFace> bold;
    friend bool operator==(const FontSet&, const FontSet&) = default;
};

// Vertical measures of a face at a pixel size: from the baseline up and down, and the distance
// from one baseline to the next.
struct FaceMetrics {
    int ascent = 0;
    int descent = 0;  // below the baseline, positive
    int lineSkip = 0;
};

// The narrow road from text to pixels that the interface needs: glyph coverage, shaped widths and
// drawing of one run of text in one face. The SDL platform has one (SDL_ttf with HarfBuzz); the
// engine's own (FreeType with HarfBuzz) draws without any window. Both are asked the same
// questions by the same layout, so both place every run in the same spot.
class TextShaper {
public:
    virtual ~TextShaper() = default;
    // False also when the face cannot be opened.
    virtual bool HasGlyph(const FontFace& face, char32_t codepoint) = 0;
    virtual FaceMetrics Metrics(const FontFace& face, int pixelSize) = 0;
    // The shaped width of the run in pixels.
    virtual int Advance(const FontFace& face, int pixelSize, std::string_view utf8) = 0;
    // Draws the run with its pen starting at `x` on the baseline `baseline`, in `color`, blended
    // over what `target` holds (straight alpha).
    virtual void Draw(const FontFace& face, int pixelSize, std::string_view utf8, Color color, engine::Image& target,
                      int x, int baseline) = 0;
};

// FreeType and HarfBuzz, without any window or platform library; what fails is told to `log`
// (the console without one).
std::unique_ptr<TextShaper> CreateFreeTypeShaper(const EngineLog* log = nullptr);

// Blends a coverage mask (one byte a pixel, `width` by `height`) in `color` over `target` at
// (x, y), straight alpha; parts outside the target are left out. Shared by the shapers.
void BlendCoverage(engine::Image& target, int x, int y, const std::uint8_t* coverage, int width, int height, int pitch,
                   Color color);

// The code points of UTF-8 text; a broken sequence counts as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The byte length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead);

}  // namespace veltrane::engine::ui
