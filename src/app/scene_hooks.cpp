#include "scene_hooks.h"

#include "startup/game_scene_hooks.h"
#include "startup/loading_scene_manager.h"
#include "state/game_context.h"
#include "windows/scene_windows.h"

namespace veltrane::app {

void FillSceneHooks(state::GameContext& context) {
    context.Get<startup::GameSceneHooks>().LoadingSceneManager.ReturnLoadingText = [&context] {
        return startup::ReturnLoadingText(context);
    };
    windows::InstallSceneWindows(context);
}

}  // namespace veltrane::app
