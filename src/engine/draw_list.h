#pragma once

#include "engine/image.h"
#include "engine/math.h"

#include <vector>

namespace veltrane::engine {

// One quad to draw, already in screen pixels (origin top-left, y down).
struct DrawItem {
    const Sprite* sprite = nullptr;  // null draws a solid rectangle of `color`
    Rect destination;
    Color color;
    float rotationDegrees = 0;
    bool flipX = false;
    bool flipY = false;
    // When set, only the pixels inside `clip` (screen pixels, cut to whole pixels by rounding its
    // edges) are drawn: scroll views and masks of the interface.
    bool clipped = false;
    Rect clip{};
};

// Everything a frame shows, back to front. Built by the scene, drawn by a backend.
struct DrawList {
    Vec2i screenSize;
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawItem> items;
};

}  // namespace veltrane::engine
