/*
 * Gets a scene its canvas and window root from the BuildInterface hook when one is set, and
 * otherwise builds a bare pair.
 */
#include "startup/scene_window_hooks.h"

#include "engine/object.h"
#include "game/game_context.h"
#include "kit/kit.h"

namespace veltrane::startup {

SceneInterface MakeSceneInterface(engine::Engine& engine, game::GameContext& context, std::string_view scene) {
    SceneWindowHooks& hooks = context.Get<SceneWindowHooks>();
    if (hooks.BuildInterface) return hooks.BuildInterface(engine, scene);
    engine::Object& canvas = kit::Canvas(engine);
    return {&canvas, &kit::Node(engine, canvas, "WindowFatherNode")};
}

void RaiseWindows(const SceneInterface& ui) {
    // Nodes added to the canvas after this call would land above the windows again.
    if (ui.windowRoot) ui.windowRoot->SetAsLastSibling();
}

}  // namespace veltrane::startup
