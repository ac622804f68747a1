#pragma once

#include "engine/draw_list.h"
#include "engine/hosted_context.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/math.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veltrane::engine {

class Application;
class Camera;
class Component;
class FrameClock;
class Object;
class Physics2D;
class PointerSystem;
class SceneManager;
class SortingLayers;
class World;
namespace ui {
class UiSystem;
}

// How many of each the engine holds, for traces and tests.
struct EngineCounts {
    std::size_t objects = 0;
    std::size_t routines = 0;
    std::size_t delayedCalls = 0;
    std::size_t colliders = 0;
    std::size_t spriteRenderers = 0;
};

// The per-frame heart of the game, independent of any platform: the host feeds it device events
// and elapsed time, and draws what it returns. This is the engine's public face; its internals
// (engine/internal/) are its own.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    SceneManager& Scenes();
    FrameClock& Clock();
    SpriteRegistry& Sprites();
    const InputState& Input() const;

    // The screen (window or headless surface) in pixels; cameras and pointer events use it.
    void SetScreenSize(Vec2i size);
    Vec2i ScreenSize() const;

    // One frame, in the order set out in engine/component.h: input edges, clock advance by
    // `realDeltaSeconds` (the host's fixed step), Start, pointer events, Update,
    // routines, LateUpdate, end of frame, destruction, scene loads.
    void RunFrame(std::span<const InputEvent> events, double realDeltaSeconds);

    // What the main camera sees, back to front, at the current screen size, then the interface's
    // canvases above it.
    DrawList BuildDrawList() const;

    // An object of the loaded scenes by path ("Canvas/Menu/Play") or, failing that, by name.
    Object* Find(std::string_view pathOrName) const;
    // The screen point of the centre of an object (its collider, sprite or position).
    std::optional<Vec2> ScreenPositionOf(const Object& object) const;

    // The scene tree as JSON: name, path, active, tag, position, sprite name (and text, for text widgets).
    nlohmann::json DumpTree() const;

    void RequestQuit();
    bool QuitRequested() const;

    // The game's context for its components; not owned, null until the game sets it.
    void SetHosted(HostedContext* context) { hosted_ = context; }
    HostedContext* Hosted() const { return hosted_; }

    // Scene objects. A new root goes into the active scene (the scene being built, while building).
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // A template: kept outside every scene, never awoken, updated, drawn, hit or found; Instantiate
    // copies it.
    Object& CreateTemplate(std::string name);
    // A copy of `original` with its subtree and components, named as the original plus "(Clone)",
    // the last child of `parent` or else a root of the active scene. Awake and OnEnable of the copy
    // run once the whole copy is made.
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    // At the end of the frame, with the subtree (OnDisable, OnDestroy, then freed); until then it is
    // still found and counted, but no Update, routine step or pointer event reaches it.
    void Destroy(Object& object);
    void Destroy(Component& component);
    // The object's root and subtree survive scene loads.
    void DontDestroyOnLoad(Object& object);

    SortingLayers& Layers();
    Physics2D& Physics();
    PointerSystem& Pointer();
    // The interface: its canvases, texts and their fonts (engine/ui/).
    ui::UiSystem& Ui();
    // The first enabled camera tagged "MainCamera", else the first enabled camera; null without one.
    Camera* MainCamera() const;
    // The same as BuildDrawList(), into `out` (its storage is reused).
    void BuildDrawList(DrawList& out) const;

    // The platform's services of this run (window, clipboard, preferences, sound): the
    // Application made for this engine; null without one (tests, tools, headless checks).
    Application* App() const;

    EngineCounts Counts() const;

    // This engine's developer log (stderr unless a run or a test gives it a writer).
    EngineLog& Log() const;

private:
    friend class Application;
    void SetApplication(Application* application);
    World& TheWorld() const;

    struct State;
    std::unique_ptr<State> state_;
    HostedContext* hosted_ = nullptr;
};

}  // namespace veltrane::engine
