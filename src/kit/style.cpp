/*
 * Draws the seven small white shapes of the interface pixel by pixel and hands them to the engine
 * as named sprites. RegisterStyleSprites is the entry: it has Rounded or Draw fill an image from a
 * coverage function, and Add wraps that image as a sprite. Coverage is sampled at pixel centres
 * and ends up in the alpha channel, while the grey level carries the rim, so a tint colours both.
 * The work is done once per engine, guarded by the panel sprite.
 */
#include "kit/style.h"

#include "engine/engine.h"
#include "engine/image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace veltrane::kit {

namespace {

// Coverage of a pixel by a rounded rectangle inset by `inset`, with a soft one-pixel edge.
float RoundedCoverage(float x, float y, float size, float radius, float inset) {
    // lo and hi bound the corner centres. Between them dx or dy is 0, so straight sides and
    // corners share one distance formula. With size 48, radius 12 and no inset they are 12 and 36.
    const float lo = inset + radius;
    const float hi = size - inset - radius;
    const float dx = std::max({lo - x, 0.0f, x - hi});
    const float dy = std::max({lo - y, 0.0f, y - hi});
    const float distance = std::sqrt(dx * dx + dy * dy) - radius;
    // The distance is negative inside the shape. Half a pixel inside the edge gives 1, on the edge
    // 0.5, half a pixel outside 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

std::uint32_t Grey(float level, float alpha) {
    // Clamped before the conversion, because a value outside 0 to 255 would not fit the byte; 0.62
    // becomes 158.
    const auto l = static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255));
    const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    return engine::PackRGBA(l, l, l, a);
}

// A white rounded shape with a rim of `rim` brightness `rimWidth` pixels wide.
engine::Image Rounded(int size, float radius, float rimWidth, float rim) {
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float outer = RoundedCoverage(px, py, float(size), radius, 0);
            // Shrinking the radius by the rim width keeps the inner corners concentric with the
            // outer ones; the floor of 1 keeps the radius positive when the rim is as wide as the
            // corner.
            const float inner = RoundedCoverage(px, py, float(size), std::max(radius - rimWidth, 1.0f), rimWidth);
            // Where the inner shape covers nothing the level is the bare rim, where it covers
            // fully the level is 1, and the soft edge blends the two.
            const float level = rim + (1 - rim) * inner;
            image.At(x, y) = Grey(level, outer);
        }
    }
    return image;
}

engine::Image Draw(int size, const std::function<float(float, float)>& coverage) {
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) image.At(x, y) = Grey(1, coverage(float(x) + 0.5f, float(y) + 0.5f));
    }
    return image;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    // The projection on the segment is held between its ends, which gives strokes round caps. The
    // ends must differ, since the squared length is the divisor.
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = px - (ax + t * vx), dy = py - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

void Add(engine::Engine& engine, std::string_view name, engine::Image image) {
    engine::Sprite sprite;
    sprite.name = std::string(name);
    // The size is read before the image is moved into shared ownership below.
    sprite.region = {0, 0, float(image.width), float(image.height)};
    sprite.image = std::make_shared<const engine::Image>(std::move(image));
    engine.Sprites().Add(std::move(sprite));
}

}  // namespace

void RegisterStyleSprites(engine::Engine& engine) {
    // The panel stands for the whole set, being the first one added.
    if (engine.Sprites().Contains(Style::kPanelSprite)) return;
    // The corner radii of the three sliced shapes stay below Style::kSlice (14), so a corner lies
    // wholly inside the slice border and is not stretched.
    Add(engine, Style::kPanelSprite, Rounded(48, 12, 3, 0.62f));
    Add(engine, Style::kButtonSprite, Rounded(48, 12, 3, 0.80f));
    Add(engine, Style::kFieldSprite, Rounded(48, 8, 2, 0.70f));
    Add(engine, Style::kRoundSprite, Draw(48, [](float x, float y) {
            const float d = std::sqrt((x - 24) * (x - 24) + (y - 24) * (y - 24));
            return std::clamp(23.5f - d, 0.0f, 1.0f);
        }));
    Add(engine, Style::kCheckSprite, Draw(48, [](float x, float y) {
            // The smaller of the two distances joins the strokes at their common point (20, 35).
            // The stroke is solid up to 3 pixels from its line and gone at 4.
            const float d = std::min(SegmentDistance(x, y, 10, 25, 20, 35), SegmentDistance(x, y, 20, 35, 38, 13));
            return std::clamp(4.0f - d, 0.0f, 1.0f);
        }));
    Add(engine, Style::kArrowSprite, Draw(48, [](float x, float y) {
            const float d = std::min(SegmentDistance(x, y, 12, 18, 24, 30), SegmentDistance(x, y, 24, 30, 36, 18));
            return std::clamp(3.5f - d, 0.0f, 1.0f);
        }));
    Add(engine, Style::kShadowSprite, Draw(48, [](float x, float y) {
            // At (5.5, 24) the rounded shape covers fully and the edge ramp is 5.5 / 10, so the
            // alpha is 0.35 * 0.55, about 0.19. The ramp reaches 0 at the image border, so the
            // shadow has no hard edge.
            return 0.35f * RoundedCoverage(x, y, 48, 18, 4) * std::clamp(std::min({x, y, 48 - x, 48 - y}) / 10, 0.0f, 1.0f);
        }));
}

}  // namespace veltrane::kit
