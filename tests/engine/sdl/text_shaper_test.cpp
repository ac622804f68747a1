#include "engine/sdl/ttf_text_shaper.h"
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace veltrane::engine {
namespace {

const ui::FontFace kDejaVu{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0};
const ui::FontFace kNotoSc{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2};

// The window's shaper (SDL_ttf) and the headless one (FreeType) are asked the same things by the
// same layout: their answers must agree, so that a screenshot of either shows the same layout.
TEST(TextShapers, TheWindowsAndTheHeadlessShaperMeasureAlike) {
    const auto window = CreateTtfTextShaper();
    const auto headless = ui::CreateFreeTypeShaper();
    ASSERT_TRUE(window && headless);
    struct Case {
        const ui::FontFace* face;
        int size;
        std::string text;
    };
    const Case cases[] = {
        {&kDejaVu, 19, "Population 12.3K"},  {&kDejaVu, 28, "Sie haben nicht genug Geld"},
        {&kDejaVu, 13, "AVAWAY Ty."},         {&kNotoSc, 20, "资金不足，请留意"},
        {&kNotoSc, 37, "城市等级到达解锁"},    {&kNotoSc, 16, "ゾーンの需要"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(window->Advance(*c.face, c.size, c.text), headless->Advance(*c.face, c.size, c.text), 1) << c.text;
        const ui::FaceMetrics a = window->Metrics(*c.face, c.size), b = headless->Metrics(*c.face, c.size);
        EXPECT_NEAR(a.ascent, b.ascent, 1) << c.text;
        EXPECT_NEAR(a.descent, b.descent, 1) << c.text;
        EXPECT_NEAR(a.lineSkip, b.lineSkip, 1) << c.text;
    }
    EXPECT_TRUE(window->HasGlyph(kNotoSc, U'资'));
    EXPECT_FALSE(window->HasGlyph(kDejaVu, U'资'));
    EXPECT_EQ(window->HasGlyph(kDejaVu, U'€'), headless->HasGlyph(kDejaVu, U'€'));
}

// The ink of each rendered text lands in the same place, give or take a pixel across: the share
// of pixels whose coverage differs by more than a quarter from its neighbourhood is small.
TEST(TextShapers, TheWindowsAndTheHeadlessShaperDrawAlike) {
    const auto window = CreateTtfTextShaper();
    const auto headless = ui::CreateFreeTypeShaper();
    ASSERT_TRUE(window && headless);
    const ui::FontSet fonts{{kDejaVu, kNotoSc}, {}};
    ui::TextLayouter a(*window, fonts), b(*headless, fonts);
    ui::TextStyle style;
    style.pixelSize = 22;
    style.wrapWidth = 260;
    const std::string text = "Taxes <b>and</b> <Color=#DA7B6B>costs</Color> 资金不足 of the month (12.34万)";
    const ui::TextLayout la = a.Layout(text, style), lb = b.Layout(text, style);
    ASSERT_EQ(la.lines.size(), lb.lines.size());
    EXPECT_NEAR(la.width, lb.width, 2);
    EXPECT_EQ(la.height, lb.height);
    const Image ia = a.Render(la, style.pixelSize, 2), ib = b.Render(lb, style.pixelSize, 2);
    const int w = std::min(ia.width, ib.width), h = std::min(ia.height, ib.height);
    int differing = 0, inked = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int alphaA = int(ia.At(x, y) >> 24);
            if (alphaA > 0 || (ib.At(x, y) >> 24) > 0) ++inked;
            // A glyph may stand a pixel apart: SDL_ttf and FreeType round pen positions each their way.
            int nearest = 255;
            for (int dx = -1; dx <= 1; ++dx) {
                if (x + dx >= 0 && x + dx < w) nearest = std::min(nearest, std::abs(alphaA - int(ib.At(x + dx, y) >> 24)));
            }
            if (nearest > 64) ++differing;
        }
    }
    ASSERT_GT(inked, 500);
    EXPECT_LT(double(differing) / inked, 0.03) << differing << " of " << inked;
}

}  // namespace
}  // namespace veltrane::engine
