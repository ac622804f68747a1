#pragma once

#include "game/game_context.h"

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::ui {

// The interface every scene with windows starts from: the canvas "UICanvas" (scaled from
// 1920x1080 by DynamicCanvasScaler), its window root "WindowFatherNode" with the dimming layer
// "BlackMask", the framework's own windows "AlertWindow", "ConfirmWindow" and "TipsWindow", the
// notice lines "OneTimeMessage", the event manager, the templates and the back keys. The scene
// adds its windows under the root (kit::Window) and its HUD under the canvas.
struct UiScene {
    engine::Object* canvas = nullptr;
    engine::Object* windowRoot = nullptr;
};

struct UiSceneOptions {
    // The event queue and the notices wait for the game scene's build (GameSceneInit).
    bool waitForGameScene = true;
    // Right button, Backspace and Escape go back.
    bool backKeys = true;
};

UiScene BuildUiScene(engine::Engine& engine, game::GameContext& context, UiSceneOptions options = {});

}  // namespace veltrane::ui
