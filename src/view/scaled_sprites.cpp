/*
 * Makes each sprite once per scale, at the pixel size of its zoom step, and packs the results into
 * shared pages. Get returns a finished entry if there is one; else it works out the size, asks
 * Place for room, resamples the image and copies the rows in. Place fills a page in rows from left
 * to right and tries only the last page.
 */
#include "view/scaled_sprites.h"

#include <algorithm>
#include <cmath>

namespace veltrane::view {
namespace {

// Space kept clear around every sprite, so that a filtered neighbour never bleeds in.
constexpr int kGap = 1;

}  // namespace

std::pair<std::size_t, engine::Vec2i> ScaledSprites::Place(int width, int height) {
    const int w = width + kGap, h = height + kGap;
    if (!pages_.empty()) {
        PageSpace& page = pages_.back();
        // The row is full, so the next starts below its tallest sprite: on a page 1024 wide with
        // shelfX at 1000, a box of w 41 opens a new row.
        if (page.shelfX + w > page.image->width) {
            page.shelfY += page.shelfHeight;
            page.shelfX = 0;
            page.shelfHeight = 0;
        }
        if (page.shelfY + h <= page.image->height && w <= page.image->width) {
            const engine::Vec2i at{page.shelfX, page.shelfY};
            page.shelfX += w;
            page.shelfHeight = std::max(page.shelfHeight, h);
            return {pages_.size() - 1, at};
        }
    }
    // A sprite larger than a page gets a page of its own size.
    PageSpace page;
    page.image = std::make_shared<engine::Image>(std::max(kPageSide, w), std::max(kPageSide, h));
    page.shelfX = w;
    page.shelfHeight = h;
    pages_.push_back(std::move(page));
    return {pages_.size() - 1, {0, 0}};
}

const ScaledSprite& ScaledSprites::Get(const engine::Sprite& sprite, float scale) {
    const auto key = std::make_pair(&sprite, scale);
    const auto found = sprites_.find(key);
    if (found != sprites_.end()) return found->second;
    const float k = pixelsPerUnit_ / sprite.pixelsPerUnit * scale;
    // Kept at 1 or more, so a tiny scale still gives a sprite; 33 wide at k 0.5 is 16.5 and
    // becomes 17.
    const int width = std::max(1, static_cast<int>(std::lround(sprite.region.width * k)));
    const int height = std::max(1, static_cast<int>(std::lround(sprite.region.height * k)));
    const auto [pageIndex, at] = Place(width, height);
    PageSpace& page = pages_[pageIndex];
    // Someone holds the page (a frame kept for a capture): the new sprite goes into a copy.
    if (page.image.use_count() > 1) page.image = std::make_shared<engine::Image>(*page.image);
    if (sprite.image) {
        const engine::PixelBox region{static_cast<int>(std::lround(sprite.region.x)),
                                      static_cast<int>(std::lround(sprite.region.y)),
                                      static_cast<int>(std::lround(sprite.region.width)),
                                      static_cast<int>(std::lround(sprite.region.height))};
        const engine::Image scaled = engine::Resample(*sprite.image, region, width, height);
        for (int y = 0; y < height; ++y) std::copy_n(scaled.Row(0, y), width, &page.image->At(at.x, at.y + y));
    }
    // pivot.y counts up from the bottom while pixels count down: at height 40, a pivot.y of 0.25
    // lands 30 below the top.
    ScaledSprite made{pageIndex, {at.x, at.y, width, height},
                      {sprite.pivot.x * float(width), (1 - sprite.pivot.y) * float(height)}};
    // A std::map does not move its entries on insertion, so the returned reference outlasts later
    // calls of Get.
    return sprites_.emplace(key, made).first->second;
}

}  // namespace veltrane::view
