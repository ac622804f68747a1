#pragma once

#include "engine/image.h"
#include "engine/math.h"

namespace veltrane::engine {

// Whole-pixel rectangle of an image, y down.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    friend constexpr bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The `region` of `source` resampled to `width` x `height` pixels: averaged over each new
// pixel's area when it shrinks, bilinear when it grows, with the colour weighted by its alpha so
// that transparent pixels leave no dark fringe. Regions are cut to the image.
Image Resample(const Image& source, PixelBox region, int width, int height);

// Draws the `region` of `source` with its top-left corner at `at` of `target`, inside `clip`,
// tinted and faded by `tint`: "source over target" for straight alpha, so that a transparent
// target takes the source as it is.
void BlendOver(Image& target, PixelBox clip, const Image& source, PixelBox region, Vec2i at, Color tint);

// The image with every pixel's red, green and blue multiplied by those of `tint`, as BlendOver
// tints a source.
Image Tinted(const Image& image, Color tint);

}  // namespace veltrane::engine
