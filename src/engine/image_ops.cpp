/*
 * Scales, blends and tints images whose pixels hold straight alpha. Resample cuts the region, then
 * copies, shrinks or grows it; the last two go through Load and Store, which mix in premultiplied
 * floats. BlendOver and Tinted stay in whole numbers from 0 to 255, with Channel converting the
 * tint and Div255 scaling each product back.
 */
#include "engine/image_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace veltrane::engine {

namespace {

// Clamps the edges first and takes the size from them: x = -3 with width 10 on an image 5 wide
// becomes x = 0, width 5. A box wholly outside gets size 0, never a negative one.
PixelBox CutTo(const Image& image, PixelBox r) {
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.width, image.width), bottom = std::min(r.y + r.height, image.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// A pixel with its colour multiplied by its alpha, in floats.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// Colour stays in 0..255 while alpha becomes 0..1: red 255 at alpha 128 loads as r = 128, a =
// 0.502.
Premultiplied Load(std::uint32_t p) {
    const float a = float(p >> 24) / 255.0f;
    return {float(p & 0xFF) * a, float((p >> 8) & 0xFF) * a, float((p >> 16) & 0xFF) * a, a};
}

std::uint32_t Store(const Premultiplied& p) {
    // Alpha this small would round to 0 anyway (255 / 512 is just under a half), and returning
    // here keeps the division below away from zero.
    if (p.a <= 1.0f / 512) return 0;
    const auto channel = [&](float c) { return static_cast<std::uint32_t>(std::lround(std::clamp(c / p.a, 0.0f, 255.0f))); };
    const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
    return channel(p.r) | channel(p.g) << 8 | channel(p.b) << 16 | alpha << 24;
}

// The share of each source pixel that falls in each target pixel along one axis.
struct Span {
    // Counted from the region's edge, not the image's; weights[i] belongs to source pixel first +
    // i.
    int first = 0;
    std::vector<float> weights;
};

// Each target pixel covers `step` source pixels, and its weights add up to 1 but for rounding.
// From 5 to 2 pixels the step is 2.5: the first span starts at 0 with weights 0.4, 0.4, 0.2, the
// second at 2 with 0.2, 0.4, 0.4, so they share the middle pixel.
std::vector<Span> AreaSpans(int sourceSize, int targetSize) {
    std::vector<Span> spans(static_cast<std::size_t>(targetSize));
    const double step = double(sourceSize) / double(targetSize);
    for (int t = 0; t < targetSize; ++t) {
        const double from = t * step, to = (t + 1) * step;
        Span& span = spans[static_cast<std::size_t>(t)];
        span.first = static_cast<int>(std::floor(from));
        // Rounding in (t + 1) * step can lift the ceiling one past the end; the limit keeps the
        // index inside the region.
        const int last = std::min(static_cast<int>(std::ceil(to)), sourceSize);
        for (int s = span.first; s < last; ++s) {
            const double cover = std::min(to, double(s + 1)) - std::max(from, double(s));
            span.weights.push_back(float(cover / step));
        }
    }
    return spans;
}

Image Shrink(const Image& source, PixelBox r, int width, int height) {
    const std::vector<Span> xs = AreaSpans(r.width, width), ys = AreaSpans(r.height, height);
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const Span& sy = ys[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& sx = xs[static_cast<std::size_t>(x)];
            Premultiplied sum;
            for (std::size_t j = 0; j < sy.weights.size(); ++j) {
                const std::uint32_t* row = source.Row(r.x, r.y + sy.first + int(j));
                for (std::size_t i = 0; i < sx.weights.size(); ++i) {
                    // The two axes are independent, so a pixel's share of the area is the product
                    // of its shares along each.
                    const float w = sx.weights[i] * sy.weights[j];
                    const Premultiplied p = Load(row[sx.first + int(i)]);
                    sum.r += p.r * w;
                    sum.g += p.g * w;
                    sum.b += p.b * w;
                    sum.a += p.a * w;
                }
            }
            out.At(x, y) = Store(sum);
        }
    }
    return out;
}

Image Grow(const Image& source, PixelBox r, int width, int height) {
    Image out(width, height);
    const float stepX = float(r.width) / float(width), stepY = float(r.height) / float(height);
    for (int y = 0; y < height; ++y) {
        // Maps pixel centres onto pixel centres. Growing 2 rows to 4 gives -0.25, 0.25, 0.75 and
        // 1.25, which the clamp turns into 0, 0.25, 0.75 and 1.
        const float fy = std::clamp((float(y) + 0.5f) * stepY - 0.5f, 0.0f, float(r.height - 1));
        // The second row stops at the region's last one, so neighbouring sprites on a shared page
        // do not bleed in.
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, r.height - 1);
        const float wy = fy - float(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((float(x) + 0.5f) * stepX - 0.5f, 0.0f, float(r.width - 1));
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, r.width - 1);
            const float wx = fx - float(x0);
            const Premultiplied p00 = Load(source.At(r.x + x0, r.y + y0)), p10 = Load(source.At(r.x + x1, r.y + y0));
            const Premultiplied p01 = Load(source.At(r.x + x0, r.y + y1)), p11 = Load(source.At(r.x + x1, r.y + y1));
            const auto mix = [&](float a, float b, float c, float d) {
                return (a * (1 - wx) + b * wx) * (1 - wy) + (c * (1 - wx) + d * wx) * wy;
            };
            out.At(x, y) = Store({mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
                                  mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)});
        }
    }
    return out;
}

// x / 255 rounded down, without a division, for products of two channel values (up to 65025). A
// factor of 255 leaves the other value unchanged: 200 * 255 gives 200.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

Image Resample(const Image& source, PixelBox region, int width, int height) {
    const PixelBox r = CutTo(source, region);
    // Nothing to sample gives a fully transparent image of the wanted size, negative sides
    // counting as 0.
    if (r.Empty() || width <= 0 || height <= 0) return Image(std::max(width, 0), std::max(height, 0));
    // Copying keeps the pixels exact; Store would lose the colour of transparent ones.
    if (width == r.width && height == r.height) {
        Image out(width, height);
        for (int y = 0; y < height; ++y) std::copy_n(source.Row(r.x, r.y + y), width, &out.At(0, y));
        return out;
    }
    // If either side grows, Grow handles both axes.
    if (width <= r.width && height <= r.height) return Shrink(source, r, width, height);
    return Grow(source, r, width, height);
}

void BlendOver(Image& target, PixelBox clip, const Image& source, PixelBox region, Vec2i at, Color tint) {
    const PixelBox from = CutTo(source, region);
    const PixelBox bounds = CutTo(target, clip);
    // The source's pixels that land inside the clip.
    const int x0 = std::max(at.x, bounds.x), y0 = std::max(at.y, bounds.y);
    const int x1 = std::min(at.x + from.width, bounds.x + bounds.width);
    const int y1 = std::min(at.y + from.height, bounds.y + bounds.height);
    // Also keeps the row pointers below from being formed for an empty overlap.
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint32_t tr = Channel(tint.r), tg = Channel(tint.g), tb = Channel(tint.b), ta = Channel(tint.a);
    const bool tinted = tr != 255 || tg != 255 || tb != 255;
    for (int y = y0; y < y1; ++y) {
        // Skips what the clip cut off: with at.x = -3 and x0 = 0, reading starts 3 columns into
        // the region.
        const std::uint32_t* src = source.Row(from.x + (x0 - at.x), from.y + (y - at.y));
        std::uint32_t* dst = &target.At(x0, y);
        for (int x = x0; x < x1; ++x, ++src, ++dst) {
            std::uint32_t s = *src;
            std::uint32_t sa = s >> 24;
            if (ta != 255) sa = Div255(sa * ta);
            if (sa == 0) continue;
            std::uint32_t r = s & 0xFF, g = (s >> 8) & 0xFF, b = (s >> 16) & 0xFF;
            if (tinted) {
                r = Div255(r * tr);
                g = Div255(g * tg);
                b = Div255(b * tb);
            }
            const std::uint32_t d = *dst;
            const std::uint32_t da = d >> 24;
            // An opaque source hides the target and an empty target adds nothing. Past this point
            // sa is 1..254 and da is above 0.
            if (sa == 255 || da == 0) {
                *dst = r | g << 8 | b << 16 | sa << 24;
                continue;
            }
            if (da == 255) {
                // Over an opaque pixel the new alpha is 255: the same mix as below, divided by a
                // constant (most of a map region's pixels, once its ground is down).
                const std::uint32_t keep = 255 - sa;
                // Adding 127 rounds to nearest: 200 at sa 128 over 100 is (25600 + 12700 + 127) /
                // 255 = 150.
                const auto mix = [&](std::uint32_t sc, std::uint32_t dc) { return (sc * sa + dc * keep + 127) / 255; };
                *dst = mix(r, d & 0xFF) | mix(g, (d >> 8) & 0xFF) << 8 | mix(b, (d >> 16) & 0xFF) << 16 | 0xFF000000u;
                continue;
            }
            // out = s * sa + d * da * (1 - sa), divided by the new alpha.
            const std::uint32_t keep = Div255(da * (255 - sa));
            // Not 0, as sa is at least 1, so mix can divide by it. With sa and da both 128, keep
            // is 63 and oa 191.
            const std::uint32_t oa = sa + keep;
            const auto mix = [&](std::uint32_t sc, std::uint32_t dc) { return (sc * sa + dc * keep + oa / 2) / oa; };
            *dst = mix(r, d & 0xFF) | mix(g, (d >> 8) & 0xFF) << 8 | mix(b, (d >> 16) & 0xFF) << 16 | oa << 24;
        }
    }
}

// The tint's alpha is ignored and the image's own kept. Using the same Channel and Div255 as
// BlendOver, drawing the result with a white tint of some alpha matches drawing the original with
// the full tint.
Image Tinted(const Image& image, Color tint) {
    const std::uint32_t tr = Channel(tint.r), tg = Channel(tint.g), tb = Channel(tint.b);
    Image out(image.width, image.height);
    std::transform(image.pixels.begin(), image.pixels.end(), out.pixels.begin(), [&](std::uint32_t pixel) {
        const std::uint32_t r = Div255((pixel & 0xFF) * tr), g = Div255(((pixel >> 8) & 0xFF) * tg);
        const std::uint32_t b = Div255(((pixel >> 16) & 0xFF) * tb);
        return (pixel & 0xFF000000u) | r | g << 8 | b << 16;
    });
    return out;
}

}  // namespace veltrane::engine
