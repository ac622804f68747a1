#pragma once

#include "engine/input.h"
#include "engine/math.h"

#include <vector>

namespace veltrane::engine {

class Object;

// What a pointer event handler of a component receives.
struct PointerEventData {
    Vec2 position;       // screen pixels, origin top-left
    Vec2 delta;          // movement since the previous frame
    Vec2 scrollDelta;    // the wheel's turn in this frame, for OnScroll (y > 0: away from the player)
    Vec2 pressPosition;  // where the button went down
    MouseButton button = MouseButton::Left;  // a touch counts as the left button
    bool touch = false;
    Object* hit = nullptr;      // the topmost object under the pointer, if any
    Object* pressed = nullptr;  // the object that took the press, if any
    bool dragging = false;
};

// Something that places objects under the pointer: the world's colliders (priority 0), or a
// screen-space canvas, which registers itself with a higher priority so that it takes the pointer
// before the world. Sources are asked in priority order, then in order of registration.
class PointerTargetSource {
public:
    virtual ~PointerTargetSource() = default;
    virtual int PointerPriority() const = 0;
    // Appends the objects under the screen point, topmost first.
    virtual void CollectPointerTargets(Vec2 screenPoint, std::vector<Object*>& out) const = 0;
};

}  // namespace veltrane::engine
