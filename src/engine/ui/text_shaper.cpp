/*
 * Turns UTF-8 bytes into code points and lays glyph masks over an image. DecodeUtf8 asks
 * Utf8Length how many bytes a lead byte announces and checks the bytes after it itself.
 * BlendCoverage stands apart from both: it takes a finished mask and mixes one colour into the
 * target's packed pixels, red in the lowest byte and alpha in the highest.
 */
#include "engine/ui/text_shaper.h"

#include <algorithm>
#include <cmath>

namespace veltrane::engine::ui {

std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms of ASCII, so they count as stray bytes, as do
    // continuation bytes and F5 upwards.
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 1;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = Utf8Length(lead);
        if (length == 1) {
            out += lead < 0x80 ? char32_t(lead) : U'\uFFFD';
            ++at;
            continue;
        }
        if (at + length > text.size()) {
            out += U'\uFFFD';
            break;
        }
        // The shift leaves the lead's payload bits: for length 3, 0x7F >> 3 is 0x0F, so E2 gives
        // 2.
        char32_t code = lead & (0x7F >> length);
        bool good = true;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) good = false;
            code = (code << 6) | (next & 0x3F);
        }
        out += good ? code : U'\uFFFD';
        // A bad sequence moves on by one byte only, so a valid character inside it is still read:
        // E2 41 42 gives U+FFFD, A, B.
        at += good ? length : 1;
    }
    return out;
}

void BlendCoverage(engine::Image& target, int x, int y, const std::uint8_t* coverage, int width, int height, int pitch,
                   Color color) {
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const std::uint32_t r = channel(color.r), g = channel(color.g), b = channel(color.b), a = channel(color.a);
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= target.height) continue;
        const std::uint8_t* line = coverage + std::ptrdiff_t(row) * pitch;
        for (int col = 0; col < width; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= target.width) continue;
            const std::uint32_t cover = line[col] * a / 255;
            if (cover == 0) continue;
            std::uint32_t& pixel = target.At(tx, ty);
            const std::uint32_t da = pixel >> 24;
            const std::uint32_t outA = cover + da * (255 - cover) / 255;
            if (outA == 0) continue;
            const auto mix = [&](std::uint32_t src, std::uint32_t dst) {
                return (src * cover + dst * da * (255 - cover) / 255) / outA;
            };
            pixel = mix(r, pixel & 0xFF) | mix(g, (pixel >> 8) & 0xFF) << 8 | mix(b, (pixel >> 16) & 0xFF) << 16 |
                    outA << 24;
        }
    }
}

}  // namespace veltrane::engine::ui
