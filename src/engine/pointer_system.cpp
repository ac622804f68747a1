/*
 * Turns each frame's mouse, touch and keyboard input into handler calls on the components of
 * objects. Process finds the topmost object under the pointer, updates hovering, then runs each
 * button through Press, Move and Release, and ends with scrolling and keys. An event goes to the
 * nearest object from the hit upwards that has a fitting hook, and Deliver calls the matching
 * components there. Hover, focus and button state hold plain object pointers between frames, which
 * Forget clears.
 */
#include "engine/pointer_system.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/internal/world.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"

#include <algorithm>
#include <climits>
#include <exception>

namespace veltrane::engine {

namespace {

// Takes the first enabled renderer with a sprite in component order, not the one drawn highest. An
// object without one gets the lowest layer and order, so it ranks behind visible sprites.
SpriteRenderer::SortKey FrontSprite(const Object& object, const SortingLayers& layers) {
    for (const auto& c : object.Components()) {
        const auto* r = dynamic_cast<const SpriteRenderer*>(c.get());
        if (r && r->Enabled() && r->GetSprite()) return r->Key(layers);
    }
    return {INT_MIN, INT_MIN, 0};
}

}  // namespace

void ColliderPointerSource::CollectPointerTargets(Vec2 screenPoint, std::vector<Object*>& out) const {
    const Camera* camera = world_.cameras.Main();
    if (!camera) return;
    // This list and ranked_ are scratch members that keep their capacity from call to call.
    colliders_.clear();
    world_.physics.OverlapPointAll(camera->ScreenToWorldPoint(screenPoint), colliders_);
    ranked_.clear();
    for (Collider2D* c : colliders_) {
        const SpriteRenderer::SortKey key = FrontSprite(c->Owner(), world_.layers);
        ranked_.push_back({key.layer, key.order, key.serial, c->Serial(), &c->Owner()});
    }
    // Descending throughout, so what is drawn last comes first: layer 1, order 0 beats layer 0,
    // order 50. Between equal sprites, such as two colliders of one object, the newer collider
    // wins.
    std::sort(ranked_.begin(), ranked_.end(), [](const RankedHit& a, const RankedHit& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        if (a.sprite != b.sprite) return a.sprite > b.sprite;
        return a.collider > b.collider;
    });
    for (const RankedHit& hit : ranked_) {
        // Keeps the first and topmost place of an object with several colliders, and skips those a
        // source asked earlier has already added.
        if (std::find(out.begin(), out.end(), hit.object) == out.end()) out.push_back(hit.object);
    }
}

PointerSystem::PointerSystem(World& world) : world_(world), colliders_(world) { sources_.push_back(&colliders_); }

void PointerSystem::AddSource(PointerTargetSource& source) {
    // Registering a source twice would have it asked twice for every point.
    if (std::find(sources_.begin(), sources_.end(), &source) != sources_.end()) return;
    sources_.push_back(&source);
    // Stable, so that equal priorities stay in order of registration: adding 10 and then another
    // 10 to the world's 0 gives first 10, second 10, 0.
    std::stable_sort(sources_.begin(), sources_.end(), [](const PointerTargetSource* a, const PointerTargetSource* b) {
        return a->PointerPriority() > b->PointerPriority();
    });
}

void PointerSystem::RemoveSource(const PointerTargetSource& source) {
    std::erase(sources_, &source);
}

void PointerSystem::RaycastAll(Vec2 screenPoint, std::vector<Object*>& out) const {
    for (const PointerTargetSource* source : sources_) source->CollectPointerTargets(screenPoint, out);
}

// Hovering is updated before the buttons, so an object hears Enter before Down. The hit is found
// once and serves the whole frame, even if a handler moves objects meanwhile.
void PointerSystem::Process(const InputState& input) {
    PointerEventData data;
    const auto& touches = input.Touches();
    // While there is a touch, the mouse position and buttons are ignored, and only the first touch
    // is followed.
    const bool touch = !touches.empty();
    data.position = touch ? touches.front().position : input.MousePosition();
    data.touch = touch;
    data.delta = hasLastPosition_ ? data.position - lastPosition_ : Vec2{};
    hits_.clear();
    RaycastAll(data.position, hits_);
    Object* hit = hits_.empty() ? nullptr : hits_.front();
    data.hit = hit;
    UpdateHover(hit, data);

    bool touchEnded = false;
    if (touch) {
        const TouchPhase phase = touches.front().phase;
        const bool ended = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
        // A touch shares its state with the first mouse button.
        Button& button = buttons_[0];
        data.button = MouseButton::Left;
        // A touch that began and ended within one frame is seen only as ended: still a tap.
        if (!button.down && (phase == TouchPhase::Began || ended)) Press(button, hit, data);
        if (button.down) Move(button, data);
        if (ended && button.down) Release(button, hit, data);
        if (ended) {
            // A lifted finger hovers over nothing, so the whole chain gets Exit, after Up and
            // Click.
            UpdateHover(nullptr, data);
            touchEnded = true;
        }
    } else {
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            const auto which = static_cast<MouseButton>(i);
            Button& button = buttons_[i];
            data.button = which;
            // Three separate checks, not a choice: a button pressed and released within one frame
            // goes through Press, Move and Release at once.
            if (input.GetMouseButtonDown(which) && !button.down) Press(button, hit, data);
            if (button.down) Move(button, data);
            if (input.GetMouseButtonUp(which) && button.down) Release(button, hit, data);
        }
    }
    Scroll(input.MouseScrollDelta(), hit, data);
    Keyboard(input);
    // A lifted finger is nowhere: the next touch starts without a movement.
    hasLastPosition_ = !touchEnded;
    lastPosition_ = data.position;
}

void PointerSystem::Scroll(Vec2 delta, Object* hit, PointerEventData& data) {
    if (delta.x == 0 && delta.y == 0) return;
    data.scrollDelta = delta;
    data.dragging = false;
    // The hit itself may lack a scroll hook; a list around it then receives the turn.
    if (Object* target = HandlerFor(hit, Event::Scroll)) Send(target, Event::Scroll, data);
}

void PointerSystem::Keyboard(const InputState& input) {
    if (!focused_) return;
    if (!input.TypedText().empty()) Send(focused_, FocusEvent::Text, input.TypedText());
    // Checked again because the text handler may have cleared or moved the focus. Submit goes to
    // whichever object holds it now.
    if (focused_ && (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::KeypadEnter))) {
        Send(focused_, FocusEvent::Submit);
    }
}

void PointerSystem::SetFocus(Object* object) {
    if (object && object->IsDestroyed()) object = nullptr;
    if (object == focused_) return;
    Object* previous = focused_;
    // Set before the Deselect handler runs, so that a nested SetFocus call from it starts from the
    // new state. If focus goes from A to B and A's handler moves it to C, the nested call has
    // already selected C, and the check below keeps B from being selected.
    focused_ = object;
    if (previous) Send(previous, FocusEvent::Deselect);
    // A deselect handler may have moved the focus again.
    if (object && focused_ == object) Send(object, FocusEvent::Select);
}

// Hovering covers the hit and all its ancestors. When the pointer goes from one child to its
// sibling, only the children get Exit and Enter; the shared parent is in both chains and hears
// nothing.
void PointerSystem::UpdateHover(Object* hit, PointerEventData& data) {
    chain_.clear();
    for (Object* o = hit; o; o = o->Parent()) chain_.push_back(o);
    if (chain_ == hovered_) return;
    // Left objects hear it first, from the innermost out, then the entered ones.
    for (Object* o : hovered_) {
        if (std::find(chain_.begin(), chain_.end(), o) == chain_.end()) Send(o, Event::Exit, data);
    }
    // Worked out against the old chain before hovered_ is replaced, and kept apart so that
    // hovered_ is already current when the Enter handlers run.
    entered_.clear();
    for (Object* o : chain_) {
        if (std::find(hovered_.begin(), hovered_.end(), o) == hovered_.end()) entered_.push_back(o);
    }
    hovered_ = chain_;
    for (Object* o : entered_) Send(o, Event::Enter, data);
}

void PointerSystem::Press(Button& button, Object* hit, PointerEventData& data) {
    button = {};
    button.down = true;
    button.eligibleForClick = true;
    button.pressPosition = data.position;
    data.pressPosition = data.position;
    data.dragging = false;
    Object* down = HandlerFor(hit, Event::Down);
    // Only an object with a down hook is named here; a click handler that takes the press instead
    // shows up as pressed from Move onwards.
    data.pressed = down;
    if (down) Send(down, Event::Down, data);
    // Pressing where neither the hit nor an ancestor has a focus hook passes null and so clears
    // the focus. The other buttons leave it alone.
    if (data.button == MouseButton::Left) SetFocus(HandlerFor(hit, Component::kFocusHooks));
    // Without a down handler the click handler takes the press, so that a click still arrives.
    button.press = down ? down : HandlerFor(hit, Event::Click);
    button.drag = HandlerFor(hit, Event::Drag);
}

void PointerSystem::Move(Button& button, PointerEventData& data) {
    data.pressPosition = button.pressPosition;
    data.pressed = button.press;
    // Measured from the press position, not from the last frame, so slow movement adds up until it
    // reaches the threshold.
    if (button.drag && !button.dragging && (data.position - button.pressPosition).Length() >= dragThreshold_) {
        button.dragging = true;
        data.dragging = true;
        Send(button.drag, Event::BeginDrag, data);
        // A drag taken by another object cancels the press: no click follows.
        if (button.press && button.press != button.drag) {
            Send(button.press, Event::Up, data);
            button.press = nullptr;
            button.eligibleForClick = false;
        }
    }
    data.dragging = button.dragging;
    // The frame that begins a drag also sends Drag if the pointer moved in it; a pointer held
    // still sends none.
    if (button.dragging && button.drag && (data.delta.x != 0 || data.delta.y != 0)) Send(button.drag, Event::Drag, data);
}

void PointerSystem::Release(Button& button, Object* hit, PointerEventData& data) {
    data.pressPosition = button.pressPosition;
    data.pressed = button.press;
    data.dragging = button.dragging;
    if (button.press) Send(button.press, Event::Up, data);
    // Looked up after Up has been sent, so it reflects what that handler changed. A click needs
    // the release to lead to the same object as the press: two children of one click handler will
    // do, if neither has a down or click hook of its own.
    Object* click = HandlerFor(hit, Event::Click);
    if (button.press && button.press == click && button.eligibleForClick) Send(click, Event::Click, data);
    // Comes after Up and Click, and only if BeginDrag was sent.
    if (button.dragging && button.drag) Send(button.drag, Event::EndDrag, data);
    button = {};
}

namespace {

// The hook a sent event calls; finding a drag handler accepts any of the three drag hooks.
std::uint32_t SentHook(int event) {
    // Indexed by the event's number, so the order must follow the Event enumerators.
    static constexpr std::uint32_t hooks[] = {Component::kPointerEnter, Component::kPointerExit,
                                              Component::kPointerDown,  Component::kPointerUp,
                                              Component::kPointerClick, Component::kBeginDrag,
                                              Component::kDrag,         Component::kEndDrag,
                                              Component::kScroll};
    return hooks[event];
}

std::uint32_t FocusHook(int event) {
    // Indexed in the same way, in the order of FocusEvent.
    static constexpr std::uint32_t hooks[] = {Component::kSelect, Component::kDeselect, Component::kSubmit,
                                              Component::kTextInput};
    return hooks[event];
}

}  // namespace

// Climbs from the given object to the root and returns the first one with a live component that
// has at least one of the hooks. A destroyed object is passed over, but its parents are still
// tried.
Object* PointerSystem::HandlerFor(Object* from, std::uint32_t hooks) const {
    for (Object* o = from; o; o = o->Parent()) {
        if (o->IsDestroyed()) continue;
        for (const auto& c : o->Components()) {
            if (c->live_ && !c->destroying_ && (c->hooks_ & hooks)) return o;
        }
    }
    return nullptr;
}

Object* PointerSystem::HandlerFor(Object* from, Event event) const {
    // An object that hooks only EndDrag must still become the drag target, or it would never hear
    // the end of a drag.
    const std::uint32_t hooks = event == Event::Drag || event == Event::BeginDrag || event == Event::EndDrag
                                    ? Component::kBeginDrag | Component::kDrag | Component::kEndDrag
                                    : SentHook(static_cast<int>(event));
    return HandlerFor(from, hooks);
}

// Shared by both kinds of event: calls every fitting component of the target, not just the one
// that made HandlerFor choose it.
template <class Call>
void PointerSystem::Deliver(Object* target, std::uint32_t hook, const char* kind, Call&& call) {
    if (!target || target->IsDestroyed()) return;
    // By index: a handler may add components.
    for (std::size_t i = 0; i < target->Components().size(); ++i) {
        // Fetched anew on each pass, since adding a component may move the list's storage.
        Component* c = target->Components()[i].get();
        if (!c->live_ || c->destroying_ || !(c->hooks_ & hook)) continue;
        // An exception from one handler is logged, and the remaining components still get the
        // event.
        try {
            call(*c);
        } catch (const std::exception& e) {
            target->Host().Log().Line(target->Name() + " " + kind + " handler threw: " + e.what());
        }
        // A handler may destroy its own object; the components after it then hear nothing.
        if (target->IsDestroyed()) return;
    }
}

void PointerSystem::Send(Object* target, Event event, const PointerEventData& data) {
    Deliver(target, SentHook(static_cast<int>(event)), "pointer", [&](Component& c) {
        switch (event) {
            case Event::Enter: c.OnPointerEnter(data); break;
            case Event::Exit: c.OnPointerExit(data); break;
            case Event::Down: c.OnPointerDown(data); break;
            case Event::Up: c.OnPointerUp(data); break;
            case Event::Click: c.OnPointerClick(data); break;
            case Event::BeginDrag: c.OnBeginDrag(data); break;
            case Event::Drag: c.OnDrag(data); break;
            case Event::EndDrag: c.OnEndDrag(data); break;
            case Event::Scroll: c.OnScroll(data); break;
        }
    });
}

void PointerSystem::Send(Object* target, FocusEvent event, std::string_view text) {
    Deliver(target, FocusHook(static_cast<int>(event)), "focus", [&](Component& c) {
        switch (event) {
            case FocusEvent::Select: c.OnSelect(); break;
            case FocusEvent::Deselect: c.OnDeselect(); break;
            case FocusEvent::Submit: c.OnSubmit(); break;
            case FocusEvent::Text: c.OnTextInput(text); break;
        }
    });
}

// Must be called before the object's memory is freed. It sends no Exit, Up or Deselect.
void PointerSystem::Forget(const Object& object) {
    if (focused_ == &object) focused_ = nullptr;
    std::erase(hovered_, &object);
    std::erase(hits_, &object);
    // Only the pointers are cleared: the button stays down, so a later release still runs and
    // resets it, with nobody to receive Up or EndDrag.
    for (Button& button : buttons_) {
        if (button.press == &object) button.press = nullptr;
        if (button.drag == &object) button.drag = nullptr;
    }
}

}  // namespace veltrane::engine
