/*
 * Queues sprites, texture strips and solid quads, then turns them into screen quads in the order
 * they were queued. Sprite, Strip and Solid only record an entry; Flush fetches the scaled images,
 * works out corners and source areas, drops what misses the screen and empties the queue. Entries
 * hold pointers to their sprites, so each sprite must live until the Flush.
 */
#include "view/quad_batcher.h"

#include <algorithm>
#include <cmath>

namespace veltrane::view {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Adds the quad to the last batch when that draws from the same image, else to a new one.
void Append(engine::DrawList& out, std::size_t firstBatch, const std::shared_ptr<const engine::Image>& image,
            const engine::BatchQuad& quad) {
    // Joins only a batch of this Flush that is also the last item in the list. Anything drawn in
    // between, or another image, starts a new batch, which keeps the painting order.
    if (out.batches.size() > firstBatch && !out.items.empty() && out.items.back().batch >= 0 &&
        static_cast<std::size_t>(out.items.back().batch) == out.batches.size() - 1 && out.batches.back().image == image) {
        out.batches.back().quads.push_back(quad);
        return;
    }
    out.Add({image, {quad}});
}

// Whether any corner's box reaches the screen: what lies wholly outside is left out.
bool OnScreen(const std::array<engine::Vec2, 4>& c, engine::Vec2i screen) {
    float left = c[0].x, right = c[0].x, top = c[0].y, bottom = c[0].y;
    for (const engine::Vec2& p : c) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Tests the box around the corners, so a slanted quad just off a screen corner may still pass;
    // that costs a quad but loses nothing visible.
    return right > 0 && bottom > 0 && left < float(screen.x) && top < float(screen.y);
}

}  // namespace

// The clip takes effect only when `degrees` is 0, as Flush handles turned sprites before it
// reaches the clipping.
void QuadBatcher::Sprite(const engine::Sprite& sprite, float scale, engine::Vec2 world, engine::Color color,
                         float degrees, std::optional<engine::PixelBox> clip) {
    entries_.push_back({Kind::Sprite, &sprite, scale, world, color, degrees, clip, {}, 0, 0});
}

void QuadBatcher::Strip(const engine::Sprite& sprite, float scale, std::array<engine::Vec2, 4> corners, float u0,
                        float u1, engine::Color color) {
    entries_.push_back({Kind::Strip, &sprite, scale, {}, color, 0, std::nullopt, corners, u0, u1});
}

void QuadBatcher::Solid(std::array<engine::Vec2, 4> corners, engine::Color color) {
    entries_.push_back({Kind::Solid, nullptr, 1, {}, color, 0, std::nullopt, corners, 0, 0});
}

void QuadBatcher::Flush(ScaledSprites& sprites, const ScreenMapping& mapping, engine::DrawList& out) {
    // Asks for every image before the first quad is built, so the regions and pages below are read
    // with all the requests already in.
    for (const Entry& e : entries_) {
        if (e.sprite) sprites.Get(*e.sprite, e.scale);
    }
    const std::size_t firstBatch = out.batches.size();
    for (const Entry& e : entries_) {
        if (e.kind == Kind::Solid) {
            // Solids carry a null image, so neighbouring ones share a batch.
            if (OnScreen(e.corners, mapping.screen)) Append(out, firstBatch, nullptr, {e.corners, {}, e.color});
            continue;
        }
        const ScaledSprite& s = sprites.Get(*e.sprite, e.scale);
        const std::shared_ptr<const engine::Image> page = sprites.Page(s.page);
        const engine::Rect source{float(s.region.x), float(s.region.y), float(s.region.width), float(s.region.height)};
        if (e.kind == Kind::Strip) {
            // u0 and u1 are shares of the sprite's own area: in a region at x 100 and 64 wide,
            // 0.25 to 1 reads from x 116 for 48 pixels.
            const engine::Rect piece{source.x + e.u0 * source.width, source.y, (e.u1 - e.u0) * source.width, source.height};
            if (OnScreen(e.corners, mapping.screen)) Append(out, firstBatch, page, {e.corners, piece, e.color});
            continue;
        }
        if (e.degrees != 0) {
            const engine::Vec2 pivot = mapping.ScreenOf(e.world);
            const float a = e.degrees * kPi / 180, c = std::cos(a), sn = std::sin(a);
            const float w = source.width, h = source.height;
            // Corners measured from the pivot in scaled pixels, so that the turn leaves the pivot
            // in place.
            const std::array<engine::Vec2, 4> local{{{-s.pivot.x, -s.pivot.y},
                                                     {w - s.pivot.x, -s.pivot.y},
                                                     {w - s.pivot.x, h - s.pivot.y},
                                                     {-s.pivot.x, h - s.pivot.y}}};
            engine::BatchQuad quad{{}, source, e.color};
            for (std::size_t i = 0; i < 4; ++i) {
                // The screen's y runs down, so positive degrees turn clockwise: 90 takes (10, 0)
                // to (0, 10), below the pivot.
                quad.corners[i] = {pivot.x + local[i].x * c - local[i].y * sn, pivot.y + local[i].x * sn + local[i].y * c};
            }
            if (OnScreen(quad.corners, mapping.screen)) Append(out, firstBatch, page, quad);
            continue;
        }
        const engine::Vec2 at = mapping.ToScreen(mapping.PlaneCorner(e.world, s));
        engine::Rect dest{at.x, at.y, source.width, source.height};
        engine::Rect src = source;
        if (e.clip) {
            // Cut in whole pixels: the copy stays 1:1.
            const float left = std::max(dest.x, float(e.clip->x)), top = std::max(dest.y, float(e.clip->y));
            const float right = std::min(dest.x + dest.width, float(e.clip->x + e.clip->width));
            const float bottom = std::min(dest.y + dest.height, float(e.clip->y + e.clip->height));
            // Nothing is left inside the clip; going on would give a size of zero or less.
            if (right <= left || bottom <= top) continue;
            // The source shrinks by the same pixels as the target: a sprite at x 10 and 40 wide,
            // clipped to 20..35, reads from 10 pixels in, 15 wide.
            src = {src.x + (left - dest.x), src.y + (top - dest.y), right - left, bottom - top};
            dest = {left, top, right - left, bottom - top};
        }
        const engine::BatchQuad quad = engine::UprightQuad(dest, src, e.color);
        if (OnScreen(quad.corners, mapping.screen)) Append(out, firstBatch, page, quad);
    }
    // Without this the next Flush would draw these entries again.
    entries_.clear();
}

}  // namespace veltrane::view
