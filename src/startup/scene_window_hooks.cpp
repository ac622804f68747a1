#include "startup/scene_window_hooks.h"

#include "engine/object.h"
#include "startup/scene_widgets.h"
#include "state/game_context.h"

namespace veltrane::startup {

SceneInterface MakeSceneInterface(engine::Engine& engine, state::GameContext& context, std::string_view scene) {
    SceneWindowHooks& hooks = context.Get<SceneWindowHooks>();
    if (hooks.BuildInterface) return hooks.BuildInterface(engine, scene);
    engine::Object& canvas = widgets::MakeCanvas(engine);
    return {&canvas, &widgets::Fill(engine, canvas, "WindowFatherNode")};
}

void RaiseWindows(const SceneInterface& ui) {
    if (ui.windowRoot) ui.windowRoot->SetAsLastSibling();
}

}  // namespace veltrane::startup
