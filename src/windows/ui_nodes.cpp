#include "windows/ui_nodes.h"

#include "engine/frame_clock.h"
#include "startup/game_scene_input.h"

namespace veltrane::windows {

void MarkPressOffMap(game::GameContext& context, engine::Engine& engine) {
    context.Get<startup::GameSceneInputState>().lastClickTime = engine.Clock().Time();
}

}  // namespace veltrane::windows
