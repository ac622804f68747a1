#pragma once

#include "engine/input.h"
#include "engine/pointer_events.h"

#include <array>
#include <cstdint>
#include <string_view>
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

// Turns the mouse (or the first touch) into pointer events for the components of the object under it,
// and typed text and Return into events for the object that holds the focus.
// A press goes to the nearest object, from the hit upwards, with a handler for it; a click needs the
// press and the release on the same object; enter and exit go to every object of the hit's chain of
// ancestors that the pointer entered or left. Dragging starts once the pointer has moved the drag
// threshold from where it was pressed. The wheel goes, like a press, to the nearest object from the
// hit upwards that handles it.
// A press of the left button (or a touch) gives the focus to the nearest object from the hit upwards
// with a focus hook (OnSelect, OnDeselect, OnSubmit, OnTextInput), or to nobody; typed text and a
// press of Return or the keypad's Enter then go to the focused object itself.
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
    // Where this frame's pointer events were delivered, and everything that lay under it then, as
    // RaycastAll orders it: taken before any handler ran, so a window that a click's handler hid
    // is still there (a freed object leaves it).
    Vec2 FramePosition() const { return lastPosition_; }
    const std::vector<Object*>& FrameHits() const { return hits_; }

    // Pixels; 10 to begin with.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // The object holding the focus; null for none (and once it is destroyed).
    Object* Focused() const { return focused_; }
    // OnDeselect to the object that held the focus, then OnSelect to `object` (null: nobody).
    void SetFocus(Object* object);

private:
    friend class Engine;
    friend class World;

    // Once a frame, and when objects are freed.
    void Process(const InputState& input);
    void Forget(const Object& object);

    struct Button {
        Object* press = nullptr;  // took the down event (or handles clicks)
        Object* drag = nullptr;   // handles drags
        Vec2 pressPosition;
        bool down = false;
        bool eligibleForClick = false;
        bool dragging = false;
    };
    enum class Event { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };
    enum class FocusEvent { Select, Deselect, Submit, Text };

    void UpdateHover(Object* hit, PointerEventData& data);
    void Press(Button& button, Object* hit, PointerEventData& data);
    void Move(Button& button, PointerEventData& data);
    void Release(Button& button, Object* hit, PointerEventData& data);
    void Scroll(Vec2 delta, Object* hit, PointerEventData& data);
    void Keyboard(const InputState& input);
    // The nearest object from `from` upwards with a live component that has one of `hooks`.
    Object* HandlerFor(Object* from, std::uint32_t hooks) const;
    Object* HandlerFor(Object* from, Event event) const;
    void Send(Object* target, Event event, const PointerEventData& data);
    void Send(Object* target, FocusEvent event, std::string_view text = {});
    // Calls `call` on each live component of `target` that has `hook`, while the object lives.
    template <class Call>
    static void Deliver(Object* target, std::uint32_t hook, const char* kind, Call&& call);

    World& world_;
    ColliderPointerSource colliders_;
    std::vector<PointerTargetSource*> sources_;
    std::vector<Object*> hits_;
    std::vector<Object*> hovered_;  // the hit and its ancestors, hit first
    std::vector<Object*> chain_;
    std::vector<Object*> entered_;  // scratch of UpdateHover
    std::array<Button, 3> buttons_{};
    Object* focused_ = nullptr;
    Vec2 lastPosition_;
    bool hasLastPosition_ = false;
    float dragThreshold_ = 10;
};

}  // namespace veltrane::engine
