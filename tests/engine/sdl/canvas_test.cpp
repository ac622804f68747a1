#include "engine/rasteriser.h"
#include "engine/sdl/canvas.h"
#include "engine/sdl/surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace veltrane::engine {
namespace {

// What the window draws, through SDL's own software renderer on a surface.
std::optional<Image> DrawnBySdl(const DrawList& frame) {
    const Vec2i size = frame.screenSize;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, kImagePixelFormat));
    if (!surface) return std::nullopt;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    if (!renderer) return std::nullopt;
    std::optional<Image> image;
    {
        SdlCanvas canvas(renderer);
        canvas.Draw(frame);
        image = canvas.ReadPixels();
    }
    SDL_DestroyRenderer(renderer);
    return image;
}

int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return largest;
}

// A pixel the two drawings compare at, and how far its channels may differ.
struct Probe {
    int x, y, tolerance;
};

void ExpectAlikeAt(const Image& headless, const Image& window, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        EXPECT_LE(LargestChannelDifference(headless.At(p.x, p.y), window.At(p.x, p.y)), p.tolerance)
            << "at " << p.x << "," << p.y << std::hex << ": " << headless.At(p.x, p.y) << " against "
            << window.At(p.x, p.y);
    }
}

// A map preview's kind of frame: opaque solid rectangles at fractional places and sizes, some
// overlapping, some cut by the screen's edges.
DrawList SolidRectangles() {
    DrawList frame;
    frame.screenSize = {97, 61};
    frame.clearColor = {0.08f, 0.1f, 0.12f, 1};
    for (int i = 0; i < 120; ++i) {
        const float x = float((i * 37) % 110) * 0.93f - 6.4f;
        const float y = float((i * 53) % 70) * 0.91f - 4.7f;
        const Color colour{float(i % 7) / 6, float(i % 5) / 4, float(i % 3) / 2, 1};
        frame.items.push_back({nullptr, {x, y, 3.86f + float(i % 4), 1.5f + float(i % 3) * 1.25f}, colour});
    }
    return frame;
}

TEST(SoftwareRasteriser, DrawsSolidRectanglesExactlyAsTheWindow) {
    const DrawList frame = SolidRectangles();
    auto window = DrawnBySdl(frame);
    ASSERT_TRUE(window.has_value()) << SDL_GetError();
    auto headless = Rasterise(frame);
    ASSERT_TRUE(headless.has_value());
    ASSERT_EQ(headless->width, window->width);
    ASSERT_EQ(headless->height, window->height);
    EXPECT_EQ(headless->pixels, window->pixels);
}

TEST(SoftwareRasteriser, DrawsSpritesAsTheWindowWithinRounding) {
    auto image = std::make_shared<Image>(4, 2);
    for (int x = 0; x < 4; ++x) {
        image->At(x, 0) = PackRGBA(std::uint8_t(60 * x), 200, 40, 255);
        image->At(x, 1) = PackRGBA(250, std::uint8_t(50 * x), 90, std::uint8_t(120 + 40 * x));
    }
    const Sprite sprite{"Patch", image, {0, 0, 4, 2}};
    DrawList frame;
    frame.screenSize = {64, 48};
    frame.clearColor = {0.2f, 0.3f, 0.9f, 1};
    frame.items = {
        {&sprite, {2, 2, 4, 2}, {1, 1, 1, 1}},                    // 1:1
        {&sprite, {10, 2, 4, 2}, {1, 1, 1, 1}, 0, true, true},    // 1:1, flipped both ways
        {&sprite, {20, 2, 40, 20}, {0.5f, 1, 0.8f, 0.6f}},         // stretched, tinted, faded
        {nullptr, {2, 30, 20, 10}, {1, 0.5f, 0, 0.5f}},            // solid at half alpha
    };
    auto window = DrawnBySdl(frame);
    ASSERT_TRUE(window.has_value()) << SDL_GetError();
    auto headless = Rasterise(frame);
    ASSERT_TRUE(headless.has_value());
    // 1:1 copies and solid fills match to the rounding of a blend (SDL rounds some blends by 256
    // rather than 255); stretched pixels are compared
    // away from the stretch's edges, where the two filters place their samples differently.
    ExpectAlikeAt(*headless, *window,
                  {{2, 2, 2}, {5, 3, 2}, {10, 2, 2}, {13, 3, 2}, {30, 7, 6}, {50, 16, 6}, {10, 35, 2}, {60, 45, 0}});
}

// Batches draw through SDL_RenderGeometry in the window: an upright 1:1 quad, a stretched one and
// a turned solid one, against the rasteriser's same batch.
TEST(SoftwareRasteriser, DrawsBatchesAsTheWindowWithinRounding) {
    auto image = std::make_shared<Image>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) image->At(x, y) = PackRGBA(std::uint8_t(30 * x), std::uint8_t(30 * y), 120, 255);
    }
    DrawList frame;
    frame.screenSize = {64, 48};
    frame.clearColor = {0.1f, 0.1f, 0.1f, 1};
    frame.Add({image, {UprightQuad({4, 4, 8, 8}, {0, 0, 8, 8}, {1, 1, 1, 1}),
                       UprightQuad({20, 4, 32, 16}, {0, 0, 8, 8}, {1, 1, 1, 1})}});
    BatchQuad turned;
    turned.corners = {{{16, 26}, {26, 36}, {16, 46}, {6, 36}}};
    turned.color = {0.9f, 0.2f, 0.3f, 1};
    frame.Add({nullptr, {turned}});
    auto window = DrawnBySdl(frame);
    ASSERT_TRUE(window.has_value()) << SDL_GetError();
    auto headless = Rasterise(frame);
    ASSERT_TRUE(headless.has_value());
    ExpectAlikeAt(*headless, *window,
                  {{4, 4, 2}, {11, 11, 2}, {7, 9, 2}, {36, 12, 12}, {16, 36, 2}, {16, 30, 2}, {40, 40, 0}, {7, 27, 0}});
}

// An overlay over the whole frame (a dialog's shade, the time machine's tint) is not blended in the
// window: what lies beneath is drawn darker in its place, channel by channel. Two stacked darken
// twice; the overlay's own colour is what may differ from the capture, in the shadows.
TEST(SoftwareRasteriser, DarkensWhatLiesUnderAShadeAsTheCaptureBlendsIt) {
    auto image = std::make_shared<Image>(2, 2, PackRGBA(200, 180, 40, 255));
    const Sprite sprite{"Patch", image, {0, 0, 2, 2}};
    DrawList frame;
    frame.screenSize = {64, 48};
    frame.clearColor = {0.8f, 0.6f, 0.4f, 1};
    frame.items.push_back({&sprite, {2, 2, 20, 20}, {1, 1, 1, 1}});
    BatchQuad quad = UprightQuad({30, 2, 20, 20}, {0, 0, 1, 1}, {0.2f, 0.9f, 0.5f, 1});
    frame.Add({nullptr, {quad}});
    frame.items.push_back({nullptr, {-1, -1, 66, 50}, {0, 0, 0, 0.5f}});
    frame.items.push_back({nullptr, {2, 30, 20, 10}, {1, 1, 1, 1}});  // a window over the shade
    frame.items.push_back({nullptr, {0, 0, 64, 48}, {0.03f, 0.04f, 0.06f, 0.55f}});
    auto window = DrawnBySdl(frame);
    ASSERT_TRUE(window.has_value()) << SDL_GetError();
    auto headless = Rasterise(frame);
    ASSERT_TRUE(headless.has_value());
    ExpectAlikeAt(*headless, *window, {{10, 10, 10}, {40, 10, 10}, {60, 45, 10}, {10, 35, 10}});
    // Beneath both shades half less the second's share is left; over the first, the second's.
    EXPECT_LE(LargestChannelDifference(window->At(10, 10), PackRGBA(45, 41, 9)), 3);
    EXPECT_LE(LargestChannelDifference(window->At(10, 35), PackRGBA(117, 118, 122)), 2);
}

TEST(SoftwareRasteriser, TintsWhatLiesUnderAWarmOverlayAsTheCaptureWithinItsColour) {
    DrawList frame;
    frame.screenSize = {32, 16};
    frame.clearColor = {1, 1, 1, 1};
    frame.items.push_back({nullptr, {0, 0, 16, 16}, {0.5f, 0.5f, 0.5f, 1}});
    frame.items.push_back({nullptr, {0, 0, 32, 16}, {0.55f, 0.4f, 0.2f, 0.12f}});
    auto window = DrawnBySdl(frame);
    ASSERT_TRUE(window.has_value()) << SDL_GetError();
    auto headless = Rasterise(frame);
    ASSERT_TRUE(headless.has_value());
    ExpectAlikeAt(*headless, *window, {{24, 8, 2}, {8, 8, 9}});
}

}  // namespace
}  // namespace veltrane::engine

namespace veltrane::engine {
namespace {

TEST(SoftwareRasteriser, KeepsClippedItemsInsideTheirClipAsTheWindow) {
    DrawList frame;
    frame.screenSize = {64, 48};
    frame.clearColor = {0, 0, 0, 1};
    DrawItem solid;
    solid.destination = {4, 4, 50, 30};
    solid.color = {1, 0.5f, 0, 1};
    solid.clipped = true;
    solid.clip = {10.4f, 8.6f, 20.2f, 12.5f};
    frame.items.push_back(solid);
    DrawItem faded = solid;
    faded.color = {0, 0.3f, 1, 0.5f};
    faded.clip = {30, 20, 0, 10};  // empty: nothing at all
    frame.items.push_back(faded);
    DrawItem free = solid;
    free.clipped = false;
    free.destination = {40, 36, 10, 10};
    frame.items.push_back(free);
    const auto headless = Rasterise(frame);
    const auto window = DrawnBySdl(frame);
    ASSERT_TRUE(headless && window);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_EQ(headless->At(x, y), window->At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(headless->At(10, 9), PackRGBA(255, 128, 0));
    EXPECT_EQ(headless->At(30, 20), PackRGBA(255, 128, 0));
    EXPECT_EQ(headless->At(9, 9), PackRGBA(0, 0, 0));
    EXPECT_EQ(headless->At(31, 20), PackRGBA(0, 0, 0));
    EXPECT_EQ(headless->At(30, 21), PackRGBA(0, 0, 0));
    EXPECT_EQ(headless->At(45, 40), PackRGBA(255, 128, 0));
}

}  // namespace
}  // namespace veltrane::engine
