#pragma once

#include "engine/math.h"
#include "engine/routine.h"
#include "engine/weak_ref.h"

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace veltrane::engine {

class CloneMap;
class Engine;
class Object;
class World;
struct PointerEventData;

// Behaviour attached to a scene object. The engine calls its hooks on the main thread:
//
//   Awake      once, when its object is first active in the hierarchy (at once for a component added
//              to an active object; after the whole scene or copy is made for scene builds and
//              Instantiate, so a scene's fields are set before Awake). Called even when disabled.
//   OnEnable   after Awake, and whenever the component becomes enabled and its object active in the
//              hierarchy; OnDisable whenever that ends (and before OnDestroy).
//   Start      once, before its first Update: in the Start pass of the first frame that begins with
//              it enabled and active.
//   Update, LateUpdate   every frame while enabled and active, once started.
//   OnDestroy  at the end of the frame in which it or its object was destroyed (only when awoken).
//
// One frame (Engine::RunFrame) runs, in this order:
//   1. input events, then the clock advances;
//   2. Start of every component enabled since the last Start pass (creation order);
//   3. pointer and keyboard events: enter/exit, down (which also moves the focus), begin drag/drag,
//      up, click, end drag, scroll; then typed text and submit to the focused object;
//   4. Update (creation order);
//   5. routines waiting for a frame, for seconds or for a condition (start order), and routines whose
//      awaited routine ended; then delayed calls (Invoke) that are due;
//   6. LateUpdate (creation order);
//   7. routines waiting for the end of the frame;
//   8. destruction: OnDisable and OnDestroy of everything destroyed in the frame, then it is freed;
//   9. scene loads requested in the frame (the old scene is destroyed as in 8, the new one is built
//      and awoken); asynchronous loads advance.
// A component disabled or destroyed during a frame gets no further hook, routine step or pointer
// event in that frame (except OnDisable/OnDestroy). A component created during a frame gets its
// Start and first Update in the next frame. Routines stop for good when their owner is disabled,
// deactivated or destroyed. A hook that throws is logged; the frame goes on.
//
// Instantiate copies components through Clone(): by default the copy constructor of the component's
// own class (recorded by AddComponent), then RemapReferences lets the copy point at the copied
// objects instead of the template's.
class Component : public Trackable {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    Object& Owner() const { return *object_; }
    bool IsAttached() const { return object_ != nullptr; }
    // A line of the log of the component's engine; the console's for a component on no object.
    void WriteLog(std::string_view line) const;
    Engine& Host() const;
    std::uint64_t Serial() const { return serial_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Destroyed in this frame (it stays reachable until the frame ends) or already.
    bool IsDestroyed() const { return destroying_; }

    // Refused (logged, empty handle) while the component is disabled, inactive or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Calls `method` of this component after `delay` scaled seconds; known by `name` for cancelling.
    template <class T>
    void Invoke(std::string name, double delay, void (T::*method)()) {
        InvokeLater(std::move(name), delay, 0, Bind(method));
    }
    // The same, then again every `period` scaled seconds (a period must be above 0).
    template <class T>
    void InvokeRepeating(std::string name, double delay, double period, void (T::*method)()) {
        if (!(period > 0)) {
            RefuseRepeat(name);
            return;
        }
        InvokeLater(std::move(name), delay, period, Bind(method));
    }
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // A copy for Instantiate; null when the component cannot be copied (it is then left out, logged).
    virtual std::unique_ptr<Component> Clone() const;
    // After the copy of a whole subtree: point references into the template at the copies.
    virtual void RemapReferences(const CloneMap&) {}
    // Adds what the component shows to its object's node of the scene tree dump (a sprite, a text).
    virtual void Describe(nlohmann::json&) const {}
    // Bounds in world units (sprites, colliders), or in screen pixels for screen-space widgets.
    virtual std::optional<Rect> WorldBounds() const { return std::nullopt; }
    virtual std::optional<Rect> ScreenBounds() const { return std::nullopt; }

    // The hooks a component class overrides; found at compile time so the frame loops and the
    // pointer and focus events skip the rest.
    enum Hook : std::uint32_t {
        kStart = 1u << 0,
        kUpdate = 1u << 1,
        kLateUpdate = 1u << 2,
        kPointerEnter = 1u << 3,
        kPointerExit = 1u << 4,
        kPointerDown = 1u << 5,
        kPointerUp = 1u << 6,
        kPointerClick = 1u << 7,
        kBeginDrag = 1u << 8,
        kDrag = 1u << 9,
        kEndDrag = 1u << 10,
        kScroll = 1u << 11,
        kSelect = 1u << 12,
        kDeselect = 1u << 13,
        kSubmit = 1u << 14,
        kTextInput = 1u << 15,
    };
    // An object with any of these takes the focus when pressed (engine/pointer_system.h).
    static constexpr std::uint32_t kFocusHooks = kSelect | kDeselect | kSubmit | kTextInput;
    bool Handles(Hook hook) const { return (hooks_ & hook) != 0; }

protected:
    Component() = default;
    // Copies what a scene sets (the enabled flag and the derived class's fields), not the state.
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // The wheel turned over the object (PointerEventData::scrollDelta).
    virtual void OnScroll(const PointerEventData&) {}

    // Focus: the object took or lost it; Return (or the keypad's Enter) was pressed, or text was
    // typed, while it held it.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnSubmit() {}
    virtual void OnTextInput(std::string_view) {}

private:
    friend class DelayedCalls;
    friend class Object;
    friend class PointerSystem;
    friend class RoutineScheduler;
    friend class World;

    // Engine-internal: registration of renderers, colliders and cameras with their registries.
    virtual void Attached(World&) {}
    virtual void Detached(World&) {}

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    template <class T>
    static constexpr std::uint32_t HooksOf() {
        using Plain = void (Component::*)();
        using Pointer = void (Component::*)(const PointerEventData&);
        using Text = void (Component::*)(std::string_view);
        std::uint32_t hooks = 0;
        if constexpr (!requires { { &T::Start } -> std::same_as<Plain>; }) hooks |= kStart;
        if constexpr (!requires { { &T::Update } -> std::same_as<Plain>; }) hooks |= kUpdate;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Plain>; }) hooks |= kLateUpdate;
        if constexpr (!requires { { &T::OnPointerEnter } -> std::same_as<Pointer>; }) hooks |= kPointerEnter;
        if constexpr (!requires { { &T::OnPointerExit } -> std::same_as<Pointer>; }) hooks |= kPointerExit;
        if constexpr (!requires { { &T::OnPointerDown } -> std::same_as<Pointer>; }) hooks |= kPointerDown;
        if constexpr (!requires { { &T::OnPointerUp } -> std::same_as<Pointer>; }) hooks |= kPointerUp;
        if constexpr (!requires { { &T::OnPointerClick } -> std::same_as<Pointer>; }) hooks |= kPointerClick;
        if constexpr (!requires { { &T::OnBeginDrag } -> std::same_as<Pointer>; }) hooks |= kBeginDrag;
        if constexpr (!requires { { &T::OnDrag } -> std::same_as<Pointer>; }) hooks |= kDrag;
        if constexpr (!requires { { &T::OnEndDrag } -> std::same_as<Pointer>; }) hooks |= kEndDrag;
        if constexpr (!requires { { &T::OnScroll } -> std::same_as<Pointer>; }) hooks |= kScroll;
        if constexpr (!requires { { &T::OnSelect } -> std::same_as<Plain>; }) hooks |= kSelect;
        if constexpr (!requires { { &T::OnDeselect } -> std::same_as<Plain>; }) hooks |= kDeselect;
        if constexpr (!requires { { &T::OnSubmit } -> std::same_as<Plain>; }) hooks |= kSubmit;
        if constexpr (!requires { { &T::OnTextInput } -> std::same_as<Text>; }) hooks |= kTextInput;
        return hooks;
    }

    template <class T>
    static void Prepare(T& component) {
        component.hooks_ = HooksOf<T>();
        if constexpr (std::is_copy_constructible_v<T>) {
            component.cloner_ = [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        }
    }

    template <class T>
    std::function<void()> Bind(void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "a delayed call runs a member of the component");
        T* self = dynamic_cast<T*>(this);
        if (!self) return {};
        return [self, method] { (self->*method)(); };
    }
    void InvokeLater(std::string name, double delay, double period, std::function<void()> call);
    void RefuseRepeat(std::string_view name) const;
    World& EngineWorld() const;

    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};

    Object* object_ = nullptr;
    std::uint64_t serial_ = 0;
    std::uint32_t hooks_ = 0;
    Cloner cloner_ = nullptr;
    int routineCount_ = 0;
    int delayedCallCount_ = 0;
    // Places in the world's lists of components to update and to update late.
    std::uint32_t updateSlot_ = kNoSlot;
    std::uint32_t lateUpdateSlot_ = kNoSlot;
    bool enabled_ = true;
    bool awakened_ = false;
    bool live_ = false;        // OnEnable called, OnDisable not since
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroying_ = false;
    bool finalCallsDone_ = false;
};

}  // namespace veltrane::engine
