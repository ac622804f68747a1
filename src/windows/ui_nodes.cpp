/*
 * Helps keep presses on the HUD and on open dialogs apart from clicks on the map, by stamping the
 * time of a press and by answering whether the map may take a click.
 */
#include "windows/ui_nodes.h"

#include "engine/frame_clock.h"
#include "kit/map_pointer.h"
#include "kit/window_ids.h"
#include "startup/game_scene_input.h"
#include "ui/window_tool.h"

namespace veltrane::windows {

void MarkPressOffMap(game::GameContext& context, engine::Engine& engine) {
    context.Get<startup::GameSceneInputState>().lastClickTime = engine.Clock().Time();
}

bool MapTakesClickAt(engine::Engine& engine, engine::Vec2 screen) { return kit::MapPointerAt(engine, screen).click; }

bool DialogOnScreen(game::GameContext& context) {
    // The search ends at the first open window.
    for (std::string_view window : {kit::kAlertWindow, kit::kPeopleSayWindow, kit::kNewsPaperWindow, kit::kConfirmWindow}) {
        if (ui::WindowTool::IsOpen(context, window)) return true;
    }
    return false;
}

}  // namespace veltrane::windows
