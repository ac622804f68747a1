#pragma once

#include "engine/math.h"

namespace veltrane::engine {

// What an orthographic camera sees on a screen: `halfHeight` world units above and below `centre`,
// the width following the screen's shape. World y grows upwards, screen y downwards from the top.
struct CameraView {
    Vec2 centre;
    float halfHeight = 5;
    Vec2i screen{1, 1};

    // Screen pixels per world unit; degenerate screens and sizes are treated as 1 pixel, 1e-6 units.
    float PixelsPerUnit() const {
        const float height = screen.y > 0 ? float(screen.y) : 1.0f;
        const float half = halfHeight > 1e-6f ? halfHeight : 1e-6f;
        return height / (2 * half);
    }
    float ScreenWidth() const { return screen.x > 0 ? float(screen.x) : 1.0f; }
    float ScreenHeight() const { return screen.y > 0 ? float(screen.y) : 1.0f; }

    Vec2 WorldToScreen(Vec2 world) const {
        const float ppu = PixelsPerUnit();
        return {ScreenWidth() / 2 + (world.x - centre.x) * ppu, ScreenHeight() / 2 - (world.y - centre.y) * ppu};
    }
    Vec2 ScreenToWorld(Vec2 point) const {
        const float ppu = PixelsPerUnit();
        return {centre.x + (point.x - ScreenWidth() / 2) / ppu, centre.y - (point.y - ScreenHeight() / 2) / ppu};
    }
    // 0..1 across the view, origin bottom-left.
    Vec2 WorldToViewport(Vec2 world) const {
        const Vec2 s = WorldToScreen(world);
        return {s.x / ScreenWidth(), 1 - s.y / ScreenHeight()};
    }
    // The visible part of the world (origin bottom-left).
    Rect WorldRect() const {
        const float ppu = PixelsPerUnit();
        const float w = ScreenWidth() / ppu;
        const float h = ScreenHeight() / ppu;
        return {centre.x - w / 2, centre.y - h / 2, w, h};
    }
    // A world rectangle (origin bottom-left) in screen pixels (origin top-left).
    Rect WorldToScreen(const Rect& world) const {
        const float ppu = PixelsPerUnit();
        const Vec2 topLeft = WorldToScreen(Vec2{world.x, world.y + world.height});
        return {topLeft.x, topLeft.y, world.width * ppu, world.height * ppu};
    }
};

}  // namespace veltrane::engine
