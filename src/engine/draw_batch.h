#pragma once

#include "engine/image.h"
#include "engine/math.h"

#include <array>
#include <memory>
#include <vector>

namespace veltrane::engine {

// One quad of a batch: the `source` rectangle of the batch's image (pixels, y down) laid onto four
// screen corners, in the order top-left, top-right, bottom-right, bottom-left of the source, tinted
// and faded by `color`. The corners may be turned and stretched, but they stay a parallelogram.
struct BatchQuad {
    std::array<Vec2, 4> corners;
    Rect source;
    Color color;
};

// Quads from one image drawn in one go, back to front: an atlas page or a cached layer. Without
// an image each quad is a solid parallelogram of its colour.
struct DrawBatch {
    std::shared_ptr<const Image> image;
    std::vector<BatchQuad> quads;
};

// The upright quad that shows `source` in the screen rectangle `destination`.
inline BatchQuad UprightQuad(const Rect& destination, const Rect& source, Color color) {
    const float right = destination.x + destination.width;
    const float bottom = destination.y + destination.height;
    return {{{{destination.x, destination.y}, {right, destination.y}, {right, bottom}, {destination.x, bottom}}},
            source,
            color};
}

}  // namespace veltrane::engine
