#pragma once

#include <functional>
#include <string_view>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::startup {

// What the scenes ask of the windows above them: each scene's windows made under its
// "WindowFatherNode", opened by name, and the back action (Escape, the right button). Each does
// nothing until the windows fill it.
struct SceneWindowHooks {
    std::function<void(engine::Engine& engine, engine::Object& windowFather, std::string_view scene)> BuildWindows;
    std::function<void(std::string_view name)> OpenWindow;
    // The save window, in load mode or save mode.
    std::function<void(bool load)> OpenSaveWindow;
    // The confirmation question of a text key; `ok` runs when the player accepts.
    std::function<void(std::string_view questionKey, std::function<void()> ok)> Confirm;
    std::function<void(bool fromEscape)> BackAction;
    // A short notice in the player's language (the map editor, until it exists).
    std::function<void(std::string_view key)> Notice;
};

}  // namespace veltrane::startup
