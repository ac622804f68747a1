#pragma once

#include "engine/input.h"
#include "engine/pointer_events.h"

#include <array>
#include <cstdint>
#include <vector>

namespace veltrane::engine {

class Collider2D;
class World;

// The world's colliders as pointer targets: ranked by the sprite drawn on the collider's object
// (front first; objects without a sprite come last), then by the latest collider.
class ColliderPointerSource : public PointerTargetSource {
public:
    explicit ColliderPointerSource(World& world) : world_(world) {}
    int PointerPriority() const override { return 0; }
    void CollectPointerTargets(Vec2 screenPoint, std::vector<Object*>& out) const override;

private:
    struct RankedHit {
        int layer;  // of the front sprite on the object
        int order;
        std::uint64_t sprite;
        std::uint64_t collider;
        Object* object;
    };
    World& world_;
    // Scratch, kept to spare every frame its allocations.
    mutable std::vector<Collider2D*> colliders_;
    mutable std::vector<RankedHit> ranked_;
};

// Turns the mouse (or the first touch) into pointer events for the components of the object under it.
// A press goes to the nearest object, from the hit upwards, with a handler for it; a click needs the
// press and the release on the same object; enter and exit go to every object of the hit's chain of
// ancestors that the pointer entered or left. Dragging starts once the pointer has moved the drag
// threshold from where it was pressed.
class PointerSystem {
public:
    explicit PointerSystem(World& world);
    PointerSystem(const PointerSystem&) = delete;
    PointerSystem& operator=(const PointerSystem&) = delete;

    void AddSource(PointerTargetSource& source);
    void RemoveSource(const PointerTargetSource& source);
    // Everything under the screen point, by source priority, topmost first within a source.
    void RaycastAll(Vec2 screenPoint, std::vector<Object*>& out) const;
    Object* Hovered() const { return hovered_.empty() ? nullptr : hovered_.front(); }

    // Pixels; 10 to begin with.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Engine-internal: once a frame, and when objects are freed.
    void Process(const InputState& input);
    void Forget(const Object& object);

private:
    struct Button {
        Object* press = nullptr;  // took the down event (or handles clicks)
        Object* drag = nullptr;   // handles drags
        Vec2 pressPosition;
        bool down = false;
        bool eligibleForClick = false;
        bool dragging = false;
    };
    enum class Event { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag };

    void UpdateHover(Object* hit, PointerEventData& data);
    void Press(Button& button, Object* hit, PointerEventData& data);
    void Move(Button& button, PointerEventData& data);
    void Release(Button& button, Object* hit, PointerEventData& data);
    // The nearest object from `from` upwards with a live handler for the event.
    Object* HandlerFor(Object* from, Event event) const;
    void Send(Object* target, Event event, const PointerEventData& data);

    World& world_;
    ColliderPointerSource colliders_;
    std::vector<PointerTargetSource*> sources_;
    std::vector<Object*> hits_;
    std::vector<Object*> hovered_;  // the hit and its ancestors, hit first
    std::vector<Object*> chain_;
    std::array<Button, 3> buttons_{};
    Vec2 lastPosition_;
    bool hasLastPosition_ = false;
    float dragThreshold_ = 10;
};

}  // namespace veltrane::engine
