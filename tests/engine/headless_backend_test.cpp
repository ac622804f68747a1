/*
 * Draws small frames with the backend that has no window and compares single pixels of the
 * captured image with the expected colours. A frame goes in through Present, and Capture then
 * renders the last one, so it has nothing to give before the first Present. The sample points lie
 * away from the edges of the items, where filtering could mix colours.
 */
#include "engine/backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace veltrane::engine {
namespace {

constexpr std::uint32_t kRed = PackRGBA(255, 0, 0);
constexpr std::uint32_t kGreen = PackRGBA(0, 255, 0);
constexpr std::uint32_t kBlue = PackRGBA(0, 0, 255);

// Channels may differ by rounding between renderers.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Each byte is compared alone, alpha included. The casts to int matter: an unsigned
        // difference would wrap round to a huge value when b's channel is the larger one.
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
}

// A 2x1 image, red then green, so flips show.
Sprite TwoColours() {
    auto image = std::make_shared<Image>(2, 1);
    image->At(0, 0) = kRed;
    image->At(1, 0) = kGreen;
    return Sprite{"TwoColours", image, Rect{0, 0, 2, 1}};
}

TEST(HeadlessBackend, CapturesNothingBeforeTheFirstFrame) {
    auto backend = CreateHeadlessBackend();
    EXPECT_EQ(backend->ScreenSize(), (Vec2i{1280, 720}));
    EXPECT_FALSE(backend->HasWindow());
    EXPECT_FALSE(backend->HasAudio());
    EXPECT_FALSE(backend->Capture().has_value());
}

TEST(HeadlessBackend, CaptureDrawsTheLastFrameAsTheWindowWould) {
    auto backend = CreateHeadlessBackend({64, 32});
    DrawList frame;
    frame.screenSize = {64, 32};
    frame.clearColor = {0, 0, 1, 1};
    {
        // The sprite leaves the registry before the capture; the kept frame must still draw it.
        Sprite sprite = TwoColours();
        DrawItem plain{&sprite, {0, 0, 20, 10}, {1, 1, 1, 1}};
        DrawItem flipped{&sprite, {0, 10, 20, 10}, {1, 1, 1, 1}, 0, true};
        DrawItem tinted{&sprite, {0, 20, 20, 10}, {0, 1, 1, 1}};  // red tinted away
        DrawItem half{nullptr, {40, 0, 10, 10}, {1, 1, 1, 0.5f}};  // white at half alpha on blue
        DrawItem solid{nullptr, {40, 20, 10, 10}, {1, 0, 0, 1}};
        frame.items = {plain, flipped, tinted, half, solid};
        backend->Present(frame);
    }
    auto shot = backend->Capture();
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 64);
    ASSERT_EQ(shot->height, 32);
    // The 2 pixel image is stretched to 20, so red covers x 0 to 10 and green 10 to 20; the
    // flipped item below it swaps the two.
    EXPECT_TRUE(Near(shot->At(2, 5), kRed));
    EXPECT_TRUE(Near(shot->At(17, 5), kGreen));
    EXPECT_TRUE(Near(shot->At(2, 15), kGreen));
    EXPECT_TRUE(Near(shot->At(17, 15), kRed));
    // Tinting multiplies channel by channel: red (1, 0, 0) times (0, 1, 1) is zero in all three,
    // which leaves opaque black and not the blue behind it.
    EXPECT_TRUE(Near(shot->At(2, 25), PackRGBA(0, 0, 0)));
    // White at alpha 0.5 over blue gives 0.5 in red and green, about 128, and 0.5 + 0.5 = 1 in
    // blue, 255.
    EXPECT_TRUE(Near(shot->At(45, 5), PackRGBA(128, 128, 255), 4));
    EXPECT_TRUE(Near(shot->At(45, 25), kRed));
    EXPECT_TRUE(Near(shot->At(60, 30), kBlue));
}

TEST(HeadlessBackend, RotationTurnsClockwiseAboutTheCentre) {
    auto backend = CreateHeadlessBackend({40, 40});
    Sprite sprite = TwoColours();
    DrawList frame;
    frame.screenSize = {40, 40};
    // 20 wide and 10 high about (20, 20); turned a quarter clockwise, the red half is on top.
    frame.items = {DrawItem{&sprite, {10, 15, 20, 10}, {1, 1, 1, 1}, 90}};
    backend->Present(frame);
    auto shot = backend->Capture();
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(Near(shot->At(20, 13), kRed, 40));
    EXPECT_TRUE(Near(shot->At(20, 27), kGreen, 40));
    // After the turn the item covers x 15 to 25 and y 10 to 30. The point (12, 20) lay inside it
    // before the turn, so background here shows that the shape turned and not just its colours.
    EXPECT_TRUE(Near(shot->At(12, 20), PackRGBA(0, 0, 0)));
}

TEST(HeadlessBackend, KeepsClipboardAndFullScreenFlagInMemory) {
    auto backend = CreateHeadlessBackend();
    backend->SetClipboard("city name");
    EXPECT_EQ(backend->Clipboard(), "city name");
    backend->SetFullScreen(true);
    EXPECT_TRUE(backend->IsFullScreen());
    EXPECT_FALSE(backend->OpenUrl("https://example.invalid/"));
}

}  // namespace
}  // namespace veltrane::engine
