#include "scene_hooks.h"

#include "game/game_context.h"
#include "game/game_manager.h"
#include "startup/game_scene_hooks.h"
#include "startup/loading_scene_manager.h"
#include "windows/scene_windows.h"

namespace veltrane::app {

void FillSceneHooks(game::GameContext& context) {
    context.Get<startup::GameSceneHooks>().LoadingSceneManager.ReturnLoadingText = [&context] {
        return startup::ReturnLoadingText(context);
    };
    // The tutorial's map is the first built-in map; its first game marks the tutorial entered.
    context.Get<startup::GameSceneHooks>().TutorialManager.ReturnIsTutorialMap = [&context] {
        const state::GameData& city = game::CityOf(context);
        return city.mapData && city.mapData->MapFileName == "System_Map1";
    };
    windows::InstallSceneWindows(context);
}

}  // namespace veltrane::app
