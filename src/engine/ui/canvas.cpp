/*
 * Converts between screen pixels and canvas units through one factor, computed from the current
 * screen size on each call, so a resize needs no notification here. While attached, the canvas is
 * also registered with the world's interface.
 */
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/internal/world.h"

#include <algorithm>
#include <cmath>

namespace veltrane::engine::ui {

float Canvas::ScaleFactor() const {
    if (!IsAttached()) return constantScale_;
    const Vec2i screen = Host().ScreenSize();
    // Sizes of zero or less have no usable logarithm, so they take the constant scale.
    if (!scaleWithScreen_ || reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return constantScale_ > 0 ? constantScale_ : 1;
    }
    const float logWidth = std::log2(float(screen.x) / reference_.x);
    const float logHeight = std::log2(float(screen.y) / reference_.y);
    const float match = std::clamp(match_, 0.0f, 1.0f);
    // A 3840x1080 screen against 1920x1080 has logs 1 and 0; a match of 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::Size() const {
    const Vec2i screen = IsAttached() ? Host().ScreenSize() : Vec2i{1, 1};
    const float scale = ScaleFactor();
    return {float(screen.x) / scale, float(screen.y) / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen * (1 / ScaleFactor()); }
Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * ScaleFactor(); }

void Canvas::Attached(World& world) { world.ui.AddCanvas(*this); }
void Canvas::Detached(World& world) { world.ui.RemoveCanvas(*this); }

}  // namespace veltrane::engine::ui
