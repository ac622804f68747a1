#pragma once

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/math.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace veltrane::engine {

class FrameClock;
class Object;
class SceneManager;

// The per-frame heart of the game, independent of any platform: the host feeds it device events
// and elapsed time, and draws what it returns.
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

    // One frame: input edges, clock advance by `realDeltaSeconds` (the fixed step or the measured
    // wall time), pointer events, Start/Update, routines, end of frame, destruction.
    void RunFrame(std::span<const InputEvent> events, double realDeltaSeconds);

    // What the main camera sees, back to front, at the current screen size.
    DrawList BuildDrawList() const;

    // An object of the loaded scenes by path ("Canvas/Menu/Play") or, failing that, by name.
    Object* Find(std::string_view pathOrName) const;
    // The screen point of the centre of an object (its collider, sprite or position).
    std::optional<Vec2> ScreenPositionOf(const Object& object) const;

    // The scene tree as JSON: name, path, active, tag, position, sprite name (and text, for text widgets).
    nlohmann::json DumpTree() const;

    void RequestQuit();
    bool QuitRequested() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace veltrane::engine
