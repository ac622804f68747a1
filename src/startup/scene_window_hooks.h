#pragma once

#include <functional>
#include <string_view>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine
namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::startup {

// A scene's interface: its canvas "UICanvas" and the window root "WindowFatherNode" under it.
struct SceneInterface {
    engine::Object* canvas = nullptr;
    engine::Object* windowRoot = nullptr;
};

// What the scenes ask of the interface and the windows above them. Each does nothing until the
// windows fill it (the interface is then a plain canvas with an empty window root).
struct SceneWindowHooks {
    // The canvas and window root of a scene, with the scene's windows under the root.
    std::function<SceneInterface(engine::Engine& engine, std::string_view scene)> BuildInterface;
    // Opens a window by name onto the back stack.
    std::function<void(std::string_view name)> OpenWindow;
    std::function<void(std::string_view name)> CloseWindow;
    // Every window closes, on a new empty back stack.
    std::function<void()> CloseAllWindows;
    // The save window, in load mode or save mode.
    std::function<void(bool load)> OpenSaveWindow;
    // The confirmation question of that kind ("DeleteMap"); `ok` runs when the player accepts.
    std::function<void(std::string_view kind, std::function<void()> ok)> Confirm;
    // An alert with the text of a key.
    std::function<void(std::string_view key)> Notice;
    // The interface speaks the language of the settings just read.
    std::function<void(engine::Engine& engine)> ApplyLanguage;
};

// The scene's interface through the hook, else a plain canvas and window root.
SceneInterface MakeSceneInterface(engine::Engine& engine, game::GameContext& context, std::string_view scene);
// Puts the window root above the scene's own nodes, once they are made.
void RaiseWindows(const SceneInterface& ui);

}  // namespace veltrane::startup
