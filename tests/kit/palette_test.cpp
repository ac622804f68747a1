/*
 * Checks colour parsing, some fixed colours, rounding to decimals, and that window backgrounds are
 * opaque.
 */
#include "kit/palette.h"
#include "kit/style.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veltrane::kit {
namespace {

TEST(Palette, ColoursAndCutOffs) {
    // Three digits are doubled: A becomes AA, 170 / 255 = 0.6667.
    const engine::Color orange = ColorData::StringToColor("#FA0", 1);
    EXPECT_FLOAT_EQ(orange.r, 1);
    EXPECT_NEAR(orange.g, 0.6667f, 1e-4);
    EXPECT_FLOAT_EQ(orange.b, 0);
    // Five digits are no colour: the answer is white with alpha 1, and the 0.5 is ignored.
    const engine::Color white = ColorData::StringToColor("#12345", 0.5f);
    EXPECT_FLOAT_EQ(white.a, 1);
    EXPECT_FLOAT_EQ(ColorData::StringToColor("zz0000").g, 1) << "not hexadecimal: white";
    EXPECT_NEAR(ColorData::TextGreen.r, 0x6B / 255.0f, 1e-6);
    EXPECT_EQ(ColorData::Work.r, ColorData::Man.r);
    EXPECT_FLOAT_EQ(MathTool::FloatPointNums_ByFloor(-1.25f, 1), -1.3f);
    EXPECT_FLOAT_EQ(MathTool::FloatPointNums_ByFloor(std::nanf(""), 1), 0);
    EXPECT_FLOAT_EQ(MathTool::FloatPointNums_ByRound(-1.25f, 1), -1.3f);
    // Rounded in one step: going through 2.5 first would give 3.
    EXPECT_FLOAT_EQ(MathTool::FloatPointNums_ByRound(2.45f, 0), 2);
}

TEST(Palette, WindowPagesAndPanelsAreOpaqueSoNothingShowsThroughThem) {
    for (const engine::Color page : {Style::kPage, Style::kPageDark, Style::kPanel, Style::kPanelInset, Style::kHeader}) {
        EXPECT_FLOAT_EQ(page.a, 1);
    }
}

}  // namespace
}  // namespace veltrane::kit
