/*
 * Checks that a frame is cut to the screenshot's ratio around its centre, by comparing sizes and
 * two opposite corner pixels.
 */
#include <gtest/gtest.h>

#include "game/save_screenshot.h"

namespace veltrane::game {
namespace {

TEST(SaveScreenshot, IsTheCentredPartOfTheFrameAtFiftyEightToThirtyFour) {
    struct Case {
        int width, height;
        int croppedWidth, cropped_height;
    };
    // At 58:34, 720 rows allow 720 * 58 / 34 = 1228 columns, rounded down; 580 columns allow 340
    // rows.
    const Case cases[] = {{1280, 720, 1228, 720}, {580, 340, 580, 340}, {580, 1000, 580, 340}, {2, 1, 1, 1}};
    for (const Case& c : cases) {
        engine::Image frame(c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            // Each pixel carries its own coordinates, modulo 256, so a cut shifted by one pixel
            // fails the corner checks.
            for (int x = 0; x < c.width; ++x) frame.At(x, y) = engine::PackRGBA(uint8_t(x), uint8_t(y), 0);
        }
        engine::Image shot = CropToRatio(frame, kScreenshotRatioWidth, kScreenshotRatioHeight);
        ASSERT_EQ(shot.width, c.croppedWidth) << c.width << "x" << c.height;
        ASSERT_EQ(shot.height, c.cropped_height) << c.width << "x" << c.height;
        const int left = (c.width - c.croppedWidth) / 2;
        const int top = (c.height - c.cropped_height) / 2;
        EXPECT_EQ(shot.At(0, 0), frame.At(left, top));
        EXPECT_EQ(shot.At(shot.width - 1, shot.height - 1), frame.At(left + shot.width - 1, top + shot.height - 1));
    }
}

}  // namespace
}  // namespace veltrane::game
