#pragma once

#include "engine/camera_view.h"
#include "engine/math.h"
#include "view/scaled_sprites.h"

#include <cmath>
#include <cstdint>
#include <list>

namespace veltrane::view {

// How one frame lays the world onto whole screen pixels: a world point's pixel is `origin` plus
// the point times `pixelsPerUnit` (y down). The origin is rounded once per frame, so that cached
// layers and what is drawn over them fall on the same pixels.
struct ScreenMapping {
    float pixelsPerUnit = 1;
    engine::Vec2i origin;
    engine::Vec2i screen;

    static ScreenMapping Of(const engine::CameraView& view) {
        const float ppu = view.PixelsPerUnit();
        return {ppu,
                {static_cast<int>(std::lround(view.ScreenWidth() / 2 - view.centre.x * ppu)),
                 static_cast<int>(std::lround(view.ScreenHeight() / 2 + view.centre.y * ppu))},
                {static_cast<int>(view.ScreenWidth()), static_cast<int>(view.ScreenHeight())}};
    }
    // The pixel of a world point in the step's own plane, where the origin is world (0, 0).
    engine::Vec2 Plane(engine::Vec2 world) const { return {world.x * pixelsPerUnit, -world.y * pixelsPerUnit}; }
    // The top-left pixel of a pre-scaled sprite whose pivot stands on the world point, in the plane.
    engine::Vec2i PlaneCorner(engine::Vec2 world, const ScaledSprite& sprite) const {
        const engine::Vec2 p = Plane(world);
        return {static_cast<int>(std::lround(p.x - sprite.pivot.x)), static_cast<int>(std::lround(p.y - sprite.pivot.y))};
    }
    engine::Vec2 ToScreen(engine::Vec2i plane) const { return {float(plane.x + origin.x), float(plane.y + origin.y)}; }
    engine::Vec2 ScreenOf(engine::Vec2 world) const {
        const engine::Vec2 p = Plane(world);
        return {p.x + float(origin.x), p.y + float(origin.y)};
    }
};

// The pre-scaled sprites of the zoom steps in use, the most recent few kept.
class ZoomSteps {
public:
    static constexpr std::size_t kKept = 3;

    // The sprites of the step with that many pixels a world unit.
    ScaledSprites& At(float pixelsPerUnit) {
        for (auto it = steps_.begin(); it != steps_.end(); ++it) {
            if (it->PixelsPerUnit() == pixelsPerUnit) {
                steps_.splice(steps_.begin(), steps_, it);
                return steps_.front();
            }
        }
        steps_.emplace_front(pixelsPerUnit);
        if (steps_.size() > kKept) steps_.pop_back();
        return steps_.front();
    }

private:
    std::list<ScaledSprites> steps_;
};

}  // namespace veltrane::view
