#pragma once

#include "game/hook_table.h"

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

// What the scenes ask of the interface and the windows above them, filled by the windows.
#define VELTRANE_SCENE_WINDOW_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                              \
    /* The canvas and window root of a scene, with the scene's windows under the root. */                        \
    UI_HOOK(BuildInterface, SceneInterface(engine::Engine& engine, std::string_view scene))                      \
    /* Opens a window by name onto the back stack. */                                                            \
    UI_HOOK(OpenWindow, void(std::string_view name))                                                             \
    UI_HOOK(CloseWindow, void(std::string_view name))                                                            \
    /* Every window closes, on a new empty back stack. */                                                        \
    UI_HOOK(CloseAllWindows, void())                                                                             \
    /* The save window, in load mode or save mode. */                                                            \
    UI_HOOK(OpenSaveWindow, void(bool load))                                                                     \
    /* The confirmation question of that kind ("DeleteMap"); `ok` runs when the player accepts. */               \
    UI_HOOK(Confirm, void(std::string_view kind, std::function<void()> ok))                                      \
    /* An alert with the text of a key. */                                                                       \
    UI_HOOK(Notice, void(std::string_view key))                                                                  \
    /* The interface speaks the language of the settings just read. */                                           \
    UI_HOOK(ApplyLanguage, void(engine::Engine& engine))

struct SceneWindowHooks {
    VELTRANE_HOOKS(SceneWindowHooks, "SceneWindowHooks", VELTRANE_SCENE_WINDOW_HOOKS)
};

// The scene's interface through the hook, else a plain canvas and window root.
SceneInterface MakeSceneInterface(engine::Engine& engine, game::GameContext& context, std::string_view scene);
// Puts the window root above the scene's own nodes, once they are made.
void RaiseWindows(const SceneInterface& ui);

}  // namespace veltrane::startup
