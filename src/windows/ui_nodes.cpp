#include "windows/ui_nodes.h"

#include "engine/frame_clock.h"
#include "engine/ui/ui_system.h"
#include "startup/game_scene_input.h"
#include "ui/window_tool.h"

#include <algorithm>
#include <vector>

namespace veltrane::windows {

void MarkPressOffMap(game::GameContext& context, engine::Engine& engine) {
    context.Get<startup::GameSceneInputState>().lastClickTime = engine.Clock().Time();
}

bool MapTakesClickAt(engine::Engine& engine, engine::Vec2 screen) {
    std::vector<engine::Object*> hits;
    engine.Ui().Raycast(screen, hits);
    return std::none_of(hits.begin(), hits.end(), [](const engine::Object* hit) {
        return hit && (hit->CompareTag(kNoMapClickTag) || hit->CompareTag("NoMoveAndNoClick"));
    });
}

bool DialogOnScreen(game::GameContext& context) {
    for (std::string_view window : {"AlertWindow", "PeopleSayWindow", "NewsPaperWindow", "ConfirmWindow"}) {
        if (ui::WindowTool::IsOpen(context, window)) return true;
    }
    return false;
}

}  // namespace veltrane::windows
