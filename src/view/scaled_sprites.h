#pragma once

#include "engine/image.h"
#include "engine/image_ops.h"
#include "engine/math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace veltrane::view {

// A sprite drawn ahead at the pixel size of one zoom step: its pixels in a page and the pixel of
// the region its pivot stands on.
struct ScaledSprite {
    std::size_t page = 0;
    engine::PixelBox region;
    engine::Vec2 pivot;  // from the region's top-left corner, pixels, y down
};

// Sprites kept pre-scaled for one zoom step (so many screen pixels per world unit), packed into
// pages of their own so that what is drawn every frame goes out in few batches and is copied 1:1.
// A page already handed to a frame is copied before it takes more sprites, so that a frame never
// sees a page change under it.
class ScaledSprites {
public:
    static constexpr int kPageSide = 1024;

    explicit ScaledSprites(float pixelsPerUnit) : pixelsPerUnit_(pixelsPerUnit) {}

    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The sprite at this step, at `scale` times its size; made the first time it is asked for.
    const ScaledSprite& Get(const engine::Sprite& sprite, float scale);
    const std::shared_ptr<engine::Image>& Page(std::size_t index) const { return pages_[index].image; }
    std::size_t PageCount() const { return pages_.size(); }
    std::size_t SpriteCount() const { return sprites_.size(); }

private:
    struct PageSpace {
        std::shared_ptr<engine::Image> image;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    // Room for a box of that size: a page and the top-left corner in it.
    std::pair<std::size_t, engine::Vec2i> Place(int width, int height);

    float pixelsPerUnit_;
    std::vector<PageSpace> pages_;
    std::map<std::pair<const engine::Sprite*, float>, ScaledSprite> sprites_;
};

}  // namespace veltrane::view
