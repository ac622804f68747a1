/*
 * Draws a DrawList into an RGBA image on the CPU. Rasterise fills the image with an opaque
 * background, then paints the items in list order, each over what is already there, so the order
 * decides what ends up in front. An item is either a rectangle (solid or a sprite) or a reference
 * to a batch of quads; each shape is cut to whole pixels and clipped, then goes to the solid,
 * upright, rotated or skewed painter. Blending goes through Over or the same sums written out in
 * place, and relies on red being in the lowest byte and alpha in the highest.
 */
#include "engine/rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace veltrane::engine {

namespace {

// Multiplying white by a paint gives the paint itself, so a solid shape can go through the same
// blending as a sprite.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr double kPi = 3.14159265358979323846;

// x / 255 rounded down, for x up to 255 * 255.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Clamped first, then rounded to the nearest step: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
std::uint32_t Channel(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// The item's colour as whole channels; white and opaque leave the source as it is.
struct Paint {
    std::uint32_t r, g, b, a;
    // Declared after the channels because members are initialised in order of declaration, and
    // these two are worked out from them.
    bool tinted;
    bool faded;

    explicit Paint(const Color& c)
        : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)),
          tinted(r != 255 || g != 255 || b != 255), faded(a != 255) {}
};

// Lays one straight-alpha texel, first multiplied by the paint, over a destination pixel. White at
// alpha 128 over opaque black gives 128 in each colour channel and 128 + 127 = 255 in alpha.
std::uint32_t Over(std::uint32_t dst, std::uint32_t src, const Paint& paint) {
    std::uint32_t r = src & 0xFF, g = (src >> 8) & 0xFF, b = (src >> 16) & 0xFF, a = src >> 24;
    if (paint.tinted) {
        r = Div255(r * paint.r);
        g = Div255(g * paint.g);
        b = Div255(b * paint.b);
    }
    if (paint.faded) a = Div255(a * paint.a);
    if (a == 255) return r | g << 8 | b << 16 | 0xFF000000u;
    if (a == 0) return dst;
    const std::uint32_t keep = 255 - a;
    // Each product is rounded down by itself, so a sum is at most a + keep = 255 and cannot carry
    // into the next channel. The price is a step at times: 100 over 100 at alpha 128 gives 50 + 49
    // = 99.
    r = Div255(r * a) + Div255(keep * (dst & 0xFF));
    g = Div255(g * a) + Div255(keep * ((dst >> 8) & 0xFF));
    b = Div255(b * a) + Div255(keep * ((dst >> 16) & 0xFF));
    const std::uint32_t da = a + Div255(keep * (dst >> 24));
    return r | g << 8 | b << 16 | da << 24;
}

// The part of an image an item shows; a solid rectangle shows one white pixel.
struct Source {
    // Null stands for a solid shape. Otherwise the region must lie wholly inside the image, which
    // the callers see to by cutting it; At adds the region's corner without checking.
    const Image* image = nullptr;
    int x = 0, y = 0, width = 1, height = 1;

    std::uint32_t At(int u, int v) const { return image ? image->At(x + u, y + v) : kWhite; }

    // Bilinear, at a point in region pixels (pixel centres at .5), clamped to the region's edge.
    std::uint32_t Sample(float u, float v) const {
        if (!image) return kWhite;
        // Half a pixel is taken off so that whole numbers fall on pixel centres: 1.5 reads pixel 1
        // alone, and 2.0 mixes pixels 1 and 2 evenly. The clamp keeps neighbours in a shared image
        // from bleeding in.
        const float fu = std::clamp(u - 0.5f, 0.0f, float(width - 1));
        const float fv = std::clamp(v - 0.5f, 0.0f, float(height - 1));
        const int u0 = static_cast<int>(fu);
        const int v0 = static_cast<int>(fv);
        const int u1 = std::min(u0 + 1, width - 1);
        const int v1 = std::min(v0 + 1, height - 1);
        // Weights run from 0 to 255 in 256ths. The two passes multiply by 256 twice, hence the
        // shift by 16 below; the largest sum, 255 * 65536, fits in 32 bits.
        const auto wu = static_cast<std::uint32_t>((fu - float(u0)) * 256);
        const auto wv = static_cast<std::uint32_t>((fv - float(v0)) * 256);
        const std::uint32_t p00 = At(u0, v0), p10 = At(u1, v0), p01 = At(u0, v1), p11 = At(u1, v1);
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t top = ((p00 >> shift) & 0xFF) * (256 - wu) + ((p10 >> shift) & 0xFF) * wu;
            const std::uint32_t bottom = ((p01 >> shift) & 0xFF) * (256 - wu) + ((p11 >> shift) & 0xFF) * wu;
            out |= ((top * (256 - wv) + bottom * wv) >> 16) << shift;
        }
        return out;
    }
};

// Whole pixels of the destination, cut toward zero as the window's renderer cuts them.
struct PixelRect {
    // The size is cut separately from the corner: x 10.7 with width 5.6 covers pixels 10 to 14.
    int x, y, width, height;
};

// Far beyond any screen, and small enough that a corner plus a size still fits in an int.
constexpr float kFarthest = float(1 << 29);

// Converting a NaN or a float outside an int's range is undefined, so both are dealt with before
// the cast, which then drops the fraction: 3.9 gives 3 and -0.5 gives 0.
int WholePixels(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -kFarthest, kFarthest));
}

// The pixels an item may touch: the whole target, or its clip rectangle inside it.
struct Bounds {
    int x0, y0, x1, y1;
};

// The far edges x1 and y1 are exclusive. A clip outside the target can give x0 >= x1 or y0 >= y1,
// which means nothing to draw, and a clip that isn't finite gives an empty result.
Bounds BoundsOf(const Image& target, const DrawItem& item) {
    Bounds b{0, 0, target.width, target.height};
    if (!item.clipped) return b;
    const Rect& c = item.clip;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.width) || !std::isfinite(c.height)) {
        return {0, 0, 0, 0};
    }
    b.x0 = std::max(b.x0, WholePixels(std::round(c.x)));
    b.y0 = std::max(b.y0, WholePixels(std::round(c.y)));
    // The far edge is rounded as an edge, not as a size, so clips that share an edge meet without
    // a gap: x 10.4 with width 5.2 ends at 16.
    b.x1 = std::min(b.x1, WholePixels(std::round(c.x + c.width)));
    b.y1 = std::min(b.y1, WholePixels(std::round(c.y + c.height)));
    return b;
}

// Gives the same pixels as blending a white texel through Over, without unpacking a source for
// each one.
void FillSolid(Image& target, const Bounds& b, const PixelRect& r, const Paint& paint) {
    const int x0 = std::max(r.x, b.x0), x1 = std::min(r.x + r.width, b.x1);
    const int y0 = std::max(r.y, b.y0), y1 = std::min(r.y + r.height, b.y1);
    if (x0 >= x1 || y0 >= y1) return;
    if (paint.a == 0) return;
    const std::uint32_t colour = paint.r | paint.g << 8 | paint.b << 16 | 0xFF000000u;
    if (paint.a == 255) {
        // The end is counted from the start of the row because x1 may equal the width, one past
        // the last pixel.
        for (int y = y0; y < y1; ++y) std::fill(&target.At(x0, y), &target.At(0, y) + x1, colour);
        return;
    }
    // The colour's share is the same for every pixel: worked out once.
    const std::uint32_t a = paint.a, keep = 255 - a;
    const std::uint32_t red = Div255(paint.r * a), green = Div255(paint.g * a), blue = Div255(paint.b * a);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = &target.At(0, y);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t dst = row[x];
            row[x] = (red + Div255(keep * (dst & 0xFF))) | (green + Div255(keep * ((dst >> 8) & 0xFF))) << 8 |
                     (blue + Div255(keep * ((dst >> 16) & 0xFF))) << 16 | (a + Div255(keep * (dst >> 24))) << 24;
        }
    }
}

// A column's two texels and the second one's weight, for a stretched upright item.
struct Tap {
    // Both places count from the region's left or top edge, and the weight is in 256ths. At the
    // far edge both name the same texel.
    int at0, at1;
    std::uint32_t weight;
};

// `columns` is the frame's scratch, kept across its items.
void DrawUpright(Image& target, const Bounds& b, const PixelRect& r, const Source& source, const DrawItem& item,
                 const Paint& paint, std::vector<Tap>& columns) {
    // Three ways to the same picture: a straight row copy when sizes match and nothing is flipped,
    // precomputed taps when stretched, and texel by texel for a flip at equal size.
    const int x0 = std::max(r.x, b.x0), x1 = std::min(r.x + r.width, b.x1);
    const int y0 = std::max(r.y, b.y0), y1 = std::min(r.y + r.height, b.y1);
    if (x0 >= x1 || y0 >= y1) return;
    // Compares the whole rectangle, not the clipped part, so clipping never changes the scale.
    const bool oneToOne = source.width == r.width && source.height == r.height;
    if (oneToOne && source.image && !item.flipX && !item.flipY) {
        // The common case of cached layers and pre-scaled sprites: rows copied pixel for pixel.
        const bool plain = !paint.tinted && !paint.faded;
        for (int y = y0; y < y1; ++y) {
            // Skips the columns and rows that were clipped away, so the visible part keeps its
            // place in the picture.
            const std::uint32_t* src = source.image->Row(source.x + (x0 - r.x), source.y + (y - r.y));
            std::uint32_t* dst = &target.At(x0, y);
            for (int x = x0; x < x1; ++x, ++src, ++dst) {
                const std::uint32_t alpha = *src >> 24;
                // The shortcuts need a plain paint: a tint or fade changes even an opaque texel,
                // so those pixels go through Over.
                if (plain && alpha == 255) {
                    *dst = *src;
                } else if (!plain || alpha != 0) {
                    *dst = Over(*dst, *src, paint);
                }
            }
        }
        return;
    }
    // Source pixels for each destination pixel: 64 drawn 32 wide gives 2.
    const float scaleX = float(source.width) / float(r.width);
    const float scaleY = float(source.height) / float(r.height);
    if (!oneToOne && source.image) {
        // Stretched: the columns' sample places and weights are the same on every row, worked out
        // once; each pixel then blends its four texels as Source::Sample does.
        auto tap = [](float at, int size) {
            const float f = std::clamp(at - 0.5f, 0.0f, float(size - 1));
            const int i0 = static_cast<int>(f);
            return Tap{i0, std::min(i0 + 1, size - 1), static_cast<std::uint32_t>((f - float(i0)) * 256)};
        };
        // The size follows each item's visible width, and the loop below writes each entry, so
        // nothing left by an earlier item is read.
        columns.resize(std::size_t(x1 - x0));
        for (int x = x0; x < x1; ++x) {
            int across = x - r.x;
            // Mirrored within the whole rectangle, so a clipped item shows the right part: at
            // width 10, column 0 reads what column 9 would.
            if (item.flipX) across = r.width - 1 - across;
            // With 64 columns drawn as 32, column 0 samples at 1.0, which gives texels 0 and 1 at
            // weight 128 each.
            columns[std::size_t(x - x0)] = tap((float(across) + 0.5f) * scaleX, source.width);
        }
        for (int y = y0; y < y1; ++y) {
            int local = y - r.y;
            if (item.flipY) local = r.height - 1 - local;
            const Tap v = tap((float(local) + 0.5f) * scaleY, source.height);
            // The row pointers already include the region's left edge, so the taps index them
            // directly.
            const std::uint32_t* top = &source.image->pixels[std::size_t(source.y + v.at0) * std::size_t(source.image->width) + std::size_t(source.x)];
            const std::uint32_t* bottom = &source.image->pixels[std::size_t(source.y + v.at1) * std::size_t(source.image->width) + std::size_t(source.x)];
            std::uint32_t* row = &target.At(0, y);
            for (int x = x0; x < x1; ++x) {
                const Tap& u = columns[std::size_t(x - x0)];
                const std::uint32_t p00 = top[u.at0], p10 = top[u.at1], p01 = bottom[u.at0], p11 = bottom[u.at1];
                // The blended alpha would be 0 and Over would return the destination unchanged, so
                // the mixing is skipped.
                if ((p00 | p10 | p01 | p11) >> 24 == 0) continue;  // all four clear
                std::uint32_t texel = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const std::uint32_t t = ((p00 >> shift) & 0xFF) * (256 - u.weight) + ((p10 >> shift) & 0xFF) * u.weight;
                    const std::uint32_t b = ((p01 >> shift) & 0xFF) * (256 - u.weight) + ((p11 >> shift) & 0xFF) * u.weight;
                    texel |= ((t * (256 - v.weight) + b * v.weight) >> 16) << shift;
                }
                row[x] = Over(row[x], texel, paint);
            }
        }
        return;
    }
    // At equal size each pixel reads exactly one texel, mirrored by index, so a flip adds no blur.
    for (int y = y0; y < y1; ++y) {
        int local = y - r.y;
        if (item.flipY) local = r.height - 1 - local;
        std::uint32_t* row = &target.At(0, y);
        const float v = (float(local) + 0.5f) * scaleY;
        for (int x = x0; x < x1; ++x) {
            int across = x - r.x;
            if (item.flipX) across = r.width - 1 - across;
            const std::uint32_t texel =
                oneToOne ? source.At(across, local) : source.Sample((float(across) + 0.5f) * scaleX, v);
            row[x] = Over(row[x], texel, paint);
        }
    }
}

// Turns the rectangle about its centre, clockwise on screen for positive degrees. It walks the
// pixels of the turned shape's bounds and maps each back into the upright rectangle, so no pixel
// inside is left as a hole.
void DrawRotated(Image& target, const Bounds& b, const PixelRect& r, const Source& source, const DrawItem& item,
                 const Paint& paint) {
    const double angle = double(item.rotationDegrees) * kPi / 180;
    const float cosA = float(std::cos(angle));
    const float sinA = float(std::sin(angle));
    const float halfW = float(r.width) / 2, halfH = float(r.height) / 2;
    const float centreX = float(r.x) + halfW, centreY = float(r.y) + halfH;
    // The turned rectangle's bounds on screen.
    const float extentX = std::fabs(halfW * cosA) + std::fabs(halfH * sinA);
    const float extentY = std::fabs(halfW * sinA) + std::fabs(halfH * cosA);
    // A 10 by 4 rectangle at the origin, turned by 90 degrees, has extents 2 and 5 about its
    // centre (5, 2), so it covers x 3 to 7 and y -3 to 7 before clipping.
    const int x0 = std::max(static_cast<int>(std::floor(centreX - extentX)), b.x0);
    const int x1 = std::min(static_cast<int>(std::ceil(centreX + extentX)), b.x1);
    const int y0 = std::max(static_cast<int>(std::floor(centreY - extentY)), b.y0);
    const int y1 = std::min(static_cast<int>(std::ceil(centreY + extentY)), b.y1);
    const float scaleX = float(source.width) / float(r.width);
    const float scaleY = float(source.height) / float(r.height);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = &target.At(0, y);
        const float qy = float(y) + 0.5f - centreY;
        for (int x = x0; x < x1; ++x) {
            const float qx = float(x) + 0.5f - centreX;
            // Turned back counter-clockwise into the upright rectangle.
            float lx = qx * cosA + qy * sinA + halfW;
            float ly = -qx * sinA + qy * cosA + halfH;
            // A pixel counts as inside by its centre alone, so the turned edges are hard, not
            // smoothed.
            if (lx < 0 || ly < 0 || lx >= float(r.width) || ly >= float(r.height)) continue;
            // A mirrored position, not an index, so there is no 1 to take off; Sample clamps a
            // result that lands on the far edge.
            if (item.flipX) lx = float(r.width) - lx;
            if (item.flipY) ly = float(r.height) - ly;
            row[x] = Over(row[x], source.Sample(lx * scaleX, ly * scaleY), paint);
        }
    }
}

// Checks the item, resolves its source region, then picks the painter. Anything that isn't finite,
// has no size or shows no source pixel is dropped without a trace.
void DrawItemOn(Image& target, const DrawItem& item, std::vector<Tap>& columns) {
    const Rect& d = item.destination;
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.width) || !std::isfinite(d.height)) return;
    if (d.width <= 0 || d.height <= 0) return;
    const PixelRect rect{WholePixels(d.x), WholePixels(d.y), WholePixels(d.width), WholePixels(d.height)};
    // A second check, since a positive size may be cut to nothing: a width of 0.8 becomes 0, and
    // the painters divide by it.
    if (rect.width <= 0 || rect.height <= 0) return;
    Source source;
    if (item.sprite) {
        const Image* image = item.sprite->image.get();
        if (!image || image->Empty()) return;
        const Rect& region = item.sprite->region;
        const int x = WholePixels(std::round(region.x)), y = WholePixels(std::round(region.y));
        const int left = std::max(x, 0), top = std::max(y, 0);
        // Measured from the uncut x, not from left: a region at -3 with width 10 leaves columns 0
        // to 6. The destination keeps its size, so those 7 columns are stretched across it.
        const int right = std::min(x + WholePixels(std::round(region.width)), image->width);
        const int bottom = std::min(y + WholePixels(std::round(region.height)), image->height);
        if (right <= left || bottom <= top) return;
        source = {image, left, top, right - left, bottom - top};
    }
    const Paint paint(item.color);
    const Bounds bounds = BoundsOf(target, item);
    if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) return;
    const float turns = item.rotationDegrees / 360;
    // Whole turns take the faster upright path: 720 degrees gives 2, while 90 gives 0.25 and is
    // rotated. An angle that isn't finite is drawn upright.
    if (std::isfinite(turns) && turns != std::trunc(turns)) {
        DrawRotated(target, bounds, rect, source, item, paint);
    } else if (!item.sprite) {
        FillSolid(target, bounds, rect, paint);
    } else {
        DrawUpright(target, bounds, rect, source, item, paint, columns);
    }
}

// The quads of a batch: an upright quad as an item is drawn, any other through the inverse of
// its corners' mapping, sampled bilinearly.
bool IsUpright(const BatchQuad& quad) {
    // Corners run from top left to top right, bottom right and bottom left. A mirrored quad fails
    // the last two tests and goes to DrawSkewed, which copes with a negative determinant.
    const auto& c = quad.corners;
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x && c[0].x < c[1].x &&
           c[0].y < c[3].y;
}

// Corners 0, 1 and 3 alone set the mapping from the source; corner 2 only helps to find the
// bounds.
void DrawSkewed(Image& target, const BatchQuad& quad, const Source& source, const Paint& paint) {
    const auto& c = quad.corners;
    const float ax = c[1].x - c[0].x, ay = c[1].y - c[0].y;  // along the source's rows
    const float bx = c[3].x - c[0].x, by = c[3].y - c[0].y;  // down the source's columns
    const float det = ax * by - ay * bx;
    // The determinant is the signed area spanned by the two edges. Near zero the quad is a line or
    // a point, and the divisions below would blow up.
    if (!std::isfinite(det) || std::fabs(det) < 1e-6f) return;
    float left = c[0].x, right = c[0].x, top = c[0].y, bottom = c[0].y;
    for (const Vec2& p : c) {
        // The determinant leaves out corner 2, so its values are tested here before they can reach
        // the bounds.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int x0 = std::max(WholePixels(std::floor(left)), 0), x1 = std::min(WholePixels(std::ceil(right)), target.width);
    const int y0 = std::max(WholePixels(std::floor(top)), 0), y1 = std::min(WholePixels(std::ceil(bottom)), target.height);
    const float sw = float(source.width), sh = float(source.height);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = &target.At(0, y);
        const float qy = float(y) + 0.5f - c[0].y;
        for (int x = x0; x < x1; ++x) {
            const float qx = float(x) + 0.5f - c[0].x;
            // Solves q = u * a + v * b for the shares along both edges. With a = (10, 0), b = (0,
            // 20) and q = (5, 5), det is 200, u is 0.5 and v is 0.25.
            const float u = (qx * by - qy * bx) / det;
            const float v = (ax * qy - ay * qx) / det;
            // Shares of 0 are inside and shares of 1 are outside.
            if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
            row[x] = Over(row[x], source.Sample(u * sw, v * sh), paint);
        }
    }
}

// Paints the quads in order with the batch's one image. Without an image they are solid colours;
// an image that is there but empty draws nothing.
void DrawBatchOn(Image& target, const DrawBatch& batch, std::vector<Tap>& columns) {
    const Image* image = batch.image.get();
    if (image && image->Empty()) return;
    const Bounds all{0, 0, target.width, target.height};
    for (const BatchQuad& quad : batch.quads) {
        Source source;
        if (image) {
            const Rect& r = quad.source;
            const int x = WholePixels(std::round(r.x)), y = WholePixels(std::round(r.y));
            const int left = std::max(x, 0), top = std::max(y, 0);
            const int right = std::min(x + WholePixels(std::round(r.width)), image->width);
            const int bottom = std::min(y + WholePixels(std::round(r.height)), image->height);
            // Only this quad is dropped; the rest of the batch is still drawn.
            if (right <= left || bottom <= top) continue;
            source = {image, left, top, right - left, bottom - top};
        }
        const Paint paint(quad.color);
        if (paint.a == 0) continue;
        if (!IsUpright(quad)) {
            DrawSkewed(target, quad, source, paint);
            continue;
        }
        const auto& c = quad.corners;
        // The size is the difference of the corners, cut once: from 10.7 to 15.2 is 4.5, so 4
        // pixels starting at 10.
        const PixelRect rect{WholePixels(c[0].x), WholePixels(c[0].y), WholePixels(c[1].x - c[0].x),
                             WholePixels(c[3].y - c[0].y)};
        if (rect.width <= 0 || rect.height <= 0) continue;
        if (!image) {
            FillSolid(target, all, rect, paint);
        } else {
            // DrawUpright takes nothing but the flips from its item, so a default one does for a
            // quad.
            DrawUpright(target, all, rect, source, DrawItem{}, paint, columns);
        }
    }
}

}  // namespace

std::optional<Image> Rasterise(const DrawList& frame) {
    Image image;
    if (!Rasterise(frame, image)) return std::nullopt;
    return image;
}

// A size that isn't positive returns false before the image is touched. Otherwise its size and
// pixels are wholly replaced, so one image can be passed in frame after frame.
bool Rasterise(const DrawList& frame, Image& image) {
    if (frame.screenSize.x <= 0 || frame.screenSize.y <= 0) return false;
    Color clear = frame.clearColor;
    std::size_t first = 0;
    // A first item that paints the whole frame in one opaque colour (an interface's backdrop) is
    // the frame's clear colour: the pixels are written once, not twice.
    if (!frame.items.empty()) {
        const DrawItem& back = frame.items.front();
        const Rect& d = back.destination;
        const float turns = back.rotationDegrees / 360;
        // Each test matters: a batch, sprite, clip, see-through colour or partial turn could leave
        // some of the background showing. At a screen width of 1920, x -10 with width 1930 still
        // covers it.
        if (back.batch < 0 && !back.sprite && !back.clipped && back.color.a >= 1 && turns == std::trunc(turns) &&
            d.x <= 0 && d.y <= 0 && d.x + d.width >= float(frame.screenSize.x) &&
            d.y + d.height >= float(frame.screenSize.y)) {
            clear = back.color;
            first = 1;
        }
    }
    const auto channel = [](float value) { return static_cast<std::uint8_t>(Channel(value)); };
    // Opaque from the start, and it stays so without a pass of its own: blending over an opaque
    // pixel gives alpha a + (255 - a) * 255 / 255 = 255 exactly, Div255 being exact on multiples of 255.
    const std::uint32_t background = PackRGBA(channel(clear.r), channel(clear.g), channel(clear.b));
    image.width = frame.screenSize.x;
    image.height = frame.screenSize.y;
    // The sides are widened before multiplying, so a large frame does not overflow an int.
    // Assigning reuses the storage the image already has when it is big enough.
    image.pixels.assign(std::size_t(image.width) * std::size_t(image.height), background);
    std::vector<Tap> columns;
    for (std::size_t i = first; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        // A negative batch marks a plain item; an index past the end of the batches is skipped.
        if (item.batch < 0) {
            DrawItemOn(image, item, columns);
        } else if (static_cast<std::size_t>(item.batch) < frame.batches.size()) {
            DrawBatchOn(image, frame.batches[static_cast<std::size_t>(item.batch)], columns);
        }
    }
    return true;
}

}  // namespace veltrane::engine
