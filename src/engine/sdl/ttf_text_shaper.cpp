/*
 * Measures and draws runs of text with SDL_ttf for the interface. Each call fetches its font from
 * a cache keyed by file, face and size, which opens the font on first use. Measuring and drawing
 * set the script from the text before they hand it to SDL_ttf. Drawing takes just the coverage
 * from the rendered surface and leaves the colouring to the interface's own blending. Start has to
 * succeed before the shaper is used, and the factory at the end sees to that.
 */
#include "engine/sdl/ttf_text_shaper.h"

#include "engine/log.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace veltrane::engine {

namespace {

// Any size answers which glyphs a face has.
constexpr int kCoverageSize = 16;

// Packs four letters into one number, the first in the highest byte, as HarfBuzz does with its
// script tags: 'L', 'a', 't', 'n' gives 0x4C61746E.
constexpr int Tag(char a, char b, char c, char d) {
    return int(std::uint32_t(a) << 24 | std::uint32_t(b) << 16 | std::uint32_t(c) << 8 | std::uint32_t(d));
}

// The script of a run, as HarfBuzz names it: that of its first character that belongs to one.
// The fonts' kerning and forms are kept per script, so a run shaped as no script loses them.
int ScriptOf(std::string_view utf8) {
    // Digits, spaces and punctuation match no range and are passed over, so a run of "3" followed
    // by a Han character is shaped as Han.
    for (const char32_t c : ui::DecodeUtf8(utf8)) {
        if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F)) return Tag('L', 'a', 't', 'n');
        if (c >= 0x370 && c <= 0x3FF) return Tag('G', 'r', 'e', 'k');
        if (c >= 0x400 && c <= 0x4FF) return Tag('C', 'y', 'r', 'l');
        if (c >= 0x3040 && c <= 0x309F) return Tag('H', 'i', 'r', 'a');
        if (c >= 0x30A0 && c <= 0x30FF) return Tag('K', 'a', 'n', 'a');
        if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF)) return Tag('H', 'a', 'n', 'g');
        if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000) return Tag('H', 'a', 'n', 'i');
    }
    // Text with no character from these ranges, such as "12:30", is shaped as Latin.
    return Tag('L', 'a', 't', 'n');
}

// SDL_ttf 2.20 takes the script for all fonts at once; its per-font setting came later.
void UseScript(std::string_view utf8) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The setting is global to SDL_ttf, so it is made again before each measure or render;
    // otherwise a run would take the script of the one before it.
    TTF_SetScript(ScriptOf(utf8));
#pragma GCC diagnostic pop
}

class TtfTextShaper final : public ui::TextShaper {
public:
    explicit TtfTextShaper(const EngineLog* log) : log_(log) {}
    ~TtfTextShaper() override {
        // Fonts have to be closed before TTF_Quit shuts the library down. Faces that failed to
        // open are in the map as null and are skipped.
        for (auto& [key, font] : fonts_) {
            if (font) TTF_CloseFont(font);
        }
        if (started_) TTF_Quit();
    }

    bool HasGlyph(const ui::FontFace& face, char32_t codepoint) override {
        TTF_Font* font = Font(face, kCoverageSize);
        return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
    }

    ui::FaceMetrics Metrics(const ui::FontFace& face, int pixelSize) override {
        TTF_Font* font = Font(face, pixelSize);
        if (!font) return {};
        // SDL_ttf gives the descent as a negative distance below the baseline; it is negated here,
        // so -4 is returned as 4.
        return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
    }

    int Advance(const ui::FontFace& face, int pixelSize, std::string_view utf8) override {
        TTF_Font* font = Font(face, pixelSize);
        if (!font || utf8.empty()) return 0;
        // A string_view need not end in a zero byte, which SDL_ttf's C interface relies on, hence
        // the copy.
        const std::string text(utf8);
        UseScript(utf8);
        int width = 0, height = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
        return width;
    }

    void Draw(const ui::FontFace& face, int pixelSize, std::string_view utf8, Color color, engine::Image& target, int x,
              int baseline) override {
        TTF_Font* font = Font(face, pixelSize);
        if (!font || utf8.empty()) return;
        const std::string text(utf8);
        UseScript(utf8);
        // Rendered in white because the colour of these pixels is never read; `color` is applied
        // in BlendCoverage.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) return;
        // ARGB8888 keeps alpha in the top byte, which is what the shift by 24 below reads as
        // coverage.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return;
        // The surface starts at the leftmost ink: a first glyph that reaches left of its pen moves it.
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        const char32_t first = ui::DecodeUtf8(utf8).front();
        // Without metrics the text is placed as if its first glyph did not reach left of the pen.
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(first), &minX, &maxX, &minY, &maxY, &advance) != 0) minX = 0;
        coverage_.resize(std::size_t(surface->w) * std::size_t(surface->h));
        SDL_LockSurface(surface);
        for (int row = 0; row < surface->h; ++row) {
            const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
            for (int col = 0; col < surface->w; ++col) coverage_[std::size_t(row) * surface->w + col] = pixels[col] >> 24;
        }
        SDL_UnlockSurface(surface);
        // With x at 100 and a first glyph reaching 2 pixels left, the surface goes at 98; a
        // positive minX does not move it. Its top row lies one ascent above the baseline: baseline
        // 40 and ascent 15 give row 25.
        ui::BlendCoverage(target, x + (minX < 0 ? minX : 0), baseline - TTF_FontAscent(font), coverage_.data(), surface->w,
                          surface->h, surface->w, color);
        SDL_FreeSurface(surface);
    }

    bool Start() {
        if (TTF_Init() != 0) {
            LineTo(log_, std::string("cannot start SDL_ttf: ") + TTF_GetError());
            return false;
        }
        // Set only after TTF_Init succeeds, so the destructor calls TTF_Quit just when there is a
        // count to give back.
        started_ = true;
        return true;
    }

private:
    TTF_Font* Font(const ui::FontFace& face, int pixelSize) {
        const auto key = std::make_tuple(face.path, face.faceIndex, pixelSize);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        // Sizes below 1 are opened as 1, though the cache key keeps the size that was asked for.
        TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize < 1 ? 1 : pixelSize, face.faceIndex);
        if (font) {
            // As the engine's own shaper: light hinting, kerning on.
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            TTF_SetFontKerning(font, 1);
        } else {
            LineTo(log_, "cannot open the font " + face.path + " face " + std::to_string(face.faceIndex) + ": " + TTF_GetError());
        }
        // A failed open is stored as null, so the same face and size is neither tried nor reported
        // again.
        fonts_.emplace(key, font);
        return font;
    }

    const EngineLog* log_;
    // Owns the open fonts until the shaper is destroyed; nothing is evicted before then.
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    // Scratch for Draw, kept between calls to reuse its memory.
    std::vector<std::uint8_t> coverage_;
    bool started_ = false;
};

}  // namespace

std::unique_ptr<ui::TextShaper> CreateTtfTextShaper(const EngineLog* log) {
    auto shaper = std::make_unique<TtfTextShaper>(log);
    if (!shaper->Start()) return nullptr;
    return shaper;
}

}  // namespace veltrane::engine
