#pragma once

#include "engine/draw_batch.h"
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
    // Not -1: draws the frame's batch of that index in this item's place instead.
    int batch = -1;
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
    std::vector<DrawBatch> batches;

    // Appends a batch in the next place of the order.
    void Add(DrawBatch batch) {
        DrawItem place;
        place.batch = static_cast<int>(batches.size());
        batches.push_back(std::move(batch));
        items.push_back(place);
    }
};

}  // namespace veltrane::engine
