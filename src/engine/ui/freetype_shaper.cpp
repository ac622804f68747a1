/*
 * Shapes UTF-8 text with HarfBuzz and draws its glyphs with FreeType, to measure a string or blend
 * it into an image. Advance and Draw take the same path: Sized finds or opens the face at a pixel
 * size, Shape fills the one shared buffer_, and the results are read before the next Shape
 * overwrites them. HasGlyph uses a separate face with no size set. Faces, failed opens and drawn
 * glyphs stay cached until the shaper is destroyed.
 */
#include "engine/log.h"
#include "engine/ui/text_shaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace veltrane::engine::ui {

namespace {

// Light hinting: glyphs snap to the pixel grid vertically only, so widths stay as designed.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;

// A drawn glyph, one coverage byte per pixel, rows packed width bytes apart. left counts right
// from the pen, top counts up from the baseline to the first row. Empty coverage means nothing to
// blend, as for a space or a glyph that failed to load.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// One face at one pixel size, with its HarfBuzz font and the glyphs drawn so far.
struct SizedFace {
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    std::unordered_map<unsigned, Glyph> glyphs;

    ~SizedFace() {
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
    }
};

class FreeTypeShaper final : public TextShaper {
public:
    explicit FreeTypeShaper(const EngineLog* log) : log_(log) {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            LineTo(log_, "cannot start FreeType: no text will be drawn");
        }
        buffer_ = hb_buffer_create();
    }

    ~FreeTypeShaper() override {
        hb_buffer_destroy(buffer_);
        // The sized faces must go before FT_Done_FreeType, which frees the library they belong to.
        // Left to the member destructors, they would be released after it.
        sized_.clear();
        for (auto& [key, face] : plain_) {
            if (face) FT_Done_Face(face);
        }
        if (library_) FT_Done_FreeType(library_);
    }

    bool HasGlyph(const FontFace& face, char32_t codepoint) override {
        FT_Face f = Plain(face);
        return f && FT_Get_Char_Index(f, codepoint) != 0;
    }

    FaceMetrics Metrics(const FontFace& face, int pixelSize) override {
        SizedFace* s = Sized(face, pixelSize);
        if (!s) return {};
        // Rounded as SDL_ttf rounds them, so both shapers space lines alike.
        const FT_Face f = s->face;
        const FT_Fixed scale = f->size->metrics.y_scale;
        // Rounds 26.6 fixed point up to whole pixels: 65 gives 128 / 64 = 2. The descender is
        // negative, so -300 (about -4.7 pixels) becomes -4 and the descent comes out as 4.
        const auto ceil = [](FT_Long v) { return static_cast<int>(((v + 63) & -64) / 64); };
        return {ceil(FT_MulFix(f->ascender, scale)), -ceil(FT_MulFix(f->descender, scale)),
                ceil(FT_MulFix(f->height, scale))};
    }

    int Advance(const FontFace& face, int pixelSize, std::string_view utf8) override {
        SizedFace* s = Sized(face, pixelSize);
        if (!s) return 0;
        Shape(*s, utf8);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
        hb_position_t total = 0;
        for (unsigned i = 0; i < count; ++i) total += positions[i].x_advance;
        // Rounded once, after the sum: three advances of 410 (about 6.4 pixels each) make 1230 and
        // give 19 pixels, where rounding each would give 18.
        return static_cast<int>((total + 32) >> 6);
    }

    void Draw(const FontFace& face, int pixelSize, std::string_view utf8, Color color, engine::Image& target, int x,
              int baseline) override {
        SizedFace* s = Sized(face, pixelSize);
        if (!s) return;
        Shape(*s, utf8);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
        hb_position_t pen = 0;
        for (unsigned i = 0; i < count; ++i) {
            // After shaping, codepoint holds a glyph index, no longer a character.
            const Glyph& glyph = GlyphOf(*s, infos[i].codepoint);
            const int gx = x + static_cast<int>((pen + positions[i].x_offset + 32) >> 6) + glyph.left;
            // Offsets count upwards and image rows downwards, hence the subtraction: baseline 20
            // with top 9 puts the first row at 11.
            const int gy = baseline - static_cast<int>((positions[i].y_offset + 32) >> 6) - glyph.top;
            if (!glyph.coverage.empty()) {
                BlendCoverage(target, gx, gy, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, color);
            }
            // The pen stays in 1/64 pixel, so rounding one glyph's place doesn't shift the next
            // ones.
            pen += positions[i].x_advance;
        }
    }

private:
    const EngineLog* log_;
    using Key = std::pair<std::string, int>;

    FT_Face Open(const FontFace& face) {
        if (!library_) return nullptr;
        FT_Face f = nullptr;
        if (FT_New_Face(library_, face.path.c_str(), face.faceIndex, &f) != 0) {
            LineTo(log_, "cannot open the font " + face.path + " face " + std::to_string(face.faceIndex));
            return nullptr;
        }
        return f;
    }

    FT_Face Plain(const FontFace& face) {
        const Key key{face.path, face.faceIndex};
        auto it = plain_.find(key);
        // A failed open is stored as null too, so this lookup logs it once and doesn't try again.
        if (it == plain_.end()) it = plain_.emplace(key, Open(face)).first;
        return it->second;
    }

    SizedFace* Sized(const FontFace& face, int pixelSize) {
        const auto key = std::make_tuple(face.path, face.faceIndex, pixelSize);
        auto it = sized_.find(key);
        if (it != sized_.end()) return it->second.get();
        std::unique_ptr<SizedFace> made;
        if (FT_Face f = Open(face)) {
            made = std::make_unique<SizedFace>();
            made->face = f;
            // The size must be set before the HarfBuzz font is made, which takes its scale from
            // the face.
            FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize < 1 ? 1 : pixelSize));
            made->font = hb_ft_font_create_referenced(f);
            // The same flags as in GlyphOf, so the advances fit the glyphs drawn.
            hb_ft_font_set_load_flags(made->font, kLoadFlags);
        }
        return sized_.emplace(key, std::move(made)).first->second.get();
    }

    void Shape(SizedFace& s, std::string_view utf8) {
        hb_buffer_clear_contents(buffer_);
        hb_buffer_add_utf8(buffer_, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
        hb_buffer_guess_segment_properties(buffer_);
        hb_shape(s.font, buffer_, nullptr, 0);
    }

    const Glyph& GlyphOf(SizedFace& s, unsigned index) {
        auto it = s.glyphs.find(index);
        if (it != s.glyphs.end()) return it->second;
        Glyph glyph;
        // The face has one glyph slot, which the next load overwrites, so the pixels are copied
        // out. If a step fails, the empty glyph is cached and Draw still moves on by its advance.
        if (FT_Load_Glyph(s.face, index, kLoadFlags) == 0 && FT_Render_Glyph(s.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = s.face->glyph->bitmap;
            glyph.left = s.face->glyph->bitmap_left;
            glyph.top = s.face->glyph->bitmap_top;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.height = static_cast<int>(bitmap.rows);
            glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.height));
            for (int row = 0; row < glyph.height; ++row) {
                // A bitmap row may be padded: with width 5 and pitch 8, row 2 starts at byte 16
                // here and at 10 in the copy.
                const unsigned char* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
                std::copy(source, source + glyph.width, glyph.coverage.begin() + std::ptrdiff_t(row) * glyph.width);
            }
        }
        return s.glyphs.emplace(index, std::move(glyph)).first->second;
    }

    FT_Library library_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    std::map<Key, FT_Face> plain_;
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<SizedFace>> sized_;
};

}  // namespace

std::unique_ptr<TextShaper> CreateFreeTypeShaper(const EngineLog* log) { return std::make_unique<FreeTypeShaper>(log); }

}  // namespace veltrane::engine::ui
