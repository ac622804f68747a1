/*
 * Turns one frame of touch or mouse state into at most one action for a picking tool. While there
 * are touches, the first one alone settles the frame and the mouse is not read. Otherwise a
 * release is looked at before a press, a hold and the modifier keys. The press position and the
 * drag flag carry over between calls, so Step has to see the frames of a press in order to tell a
 * click from a pan.
 */
#include "windows/map_pick_pointer.h"

#include <cmath>

namespace veltrane::windows {
namespace {

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void MapPickPointer::Reset() {
    isDragging_ = false;
    lastTapTime_ = 0;
}

MapPickPointer::Action MapPickPointer::Step(const engine::InputState& input, bool overButtons, double now) {
    using engine::MouseButton;
    const std::vector<engine::Touch>& touches = input.Touches();
    if (!touches.empty()) {
        const engine::Touch& touch = touches.front();
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                touchStartPos_ = touch.position;
                isDragging_ = false;
                return {};
            case engine::TouchPhase::Moved:
                if (Distance(touch.position, touchStartPos_) > dragThreshold) isDragging_ = true;
                return {};
            case engine::TouchPhase::Ended:
                if (overButtons || isDragging_) return {};
                // A tap ending at 10.0 s picks; one ending at 10.2 s is 0.2 s later, under 0.3,
                // and takes back. Zeroing the time makes a third tap at 10.3 s a plain pick again.
                if (options_.doubleTap && now - lastTapTime_ < doubleTapThreshold) {
                    lastTapTime_ = 0;
                    return {Act::TakeBack, touch.position};
                }
                lastTapTime_ = now;
                return {Act::Pick, touch.position};
            default:
                return {};
        }
    }
    const engine::Vec2 at = input.MousePosition();
    const bool leftUp = input.GetMouseButtonUp(MouseButton::Left);
    if (leftUp || input.GetMouseButtonUp(MouseButton::Right)) {
        // Kept in a copy because the flag is cleared on every release, even one that gives no
        // action.
        const bool dragged = isDragging_;
        isDragging_ = false;
        if (overButtons || dragged) return {};
        return {leftUp ? Act::Pick : Act::TakeBack, at};
    }
    if (input.GetMouseButtonDown(MouseButton::Left)) {
        mouseStartPos_ = at;
        isDragging_ = false;
        return {};
    }
    if (input.GetMouseButton(MouseButton::Left)) {
        if (Distance(at, mouseStartPos_) > dragThreshold) isDragging_ = true;
        return {};
    }
    using engine::Key;
    if (input.GetKey(Key::LeftControl) || input.GetKey(Key::RightControl)) return {Act::PaintCtrl, at};
    if (options_.altPaints && (input.GetKey(Key::LeftAlt) || input.GetKey(Key::RightAlt))) return {Act::PaintAlt, at};
    return {};
}

}  // namespace veltrane::windows
