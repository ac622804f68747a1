/*
 * Runs the loading screen as one routine: it clears what the last game scene left, starts the
 * background load, sets the label's text and then polls the load once a frame until the new scene
 * may take over. The text depends on the chosen map and on the settings.
 */
#include "startup/loading_scene_manager.h"

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/ui/text.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "localisation/language_data.h"
#include "map/map_hooks.h"
#include "startup/map_choose.h"
#include "startup/scene_names.h"
#include "state/game_scene_flags.h"

namespace veltrane::startup {

using map::CallHook;

void LoadingSceneManager::Start() { StartRoutine(LoadGameScene()); }

engine::Routine LoadingSceneManager::LoadGameScene() {
    game::GameContext& context = game::ContextOf(*this);
    context.Get<state::GameSceneFlags>().GameSceneInit = false;
    LoadingSceneHooks& hooks = context.Get<LoadingSceneHooks>();
    CallHook(hooks.ClearSceneRegistries);
    engine::SceneLoad load = Host().Scenes().LoadAsync(kGameScene);
    // Activation is held back from the start, so the scene waits for the routine's own permission
    // below.
    load.SetAllowSceneActivation(false);
    if (engine::Object* label = label_.Get()) {
        label->GetComponent<engine::ui::Text>()->SetLiteral(ReturnLoadingText(context));
    }
    // A failed load ends the routine without ever allowing activation.
    while (!load.Failed()) {
        if (load.Progress() >= 0.9) {
            load.SetAllowSceneActivation(true);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

std::string ReturnLoadingText(game::GameContext& context) {
    const MapChooseState& choice = context.Get<MapChooseState>();
    // Without a chosen map the first test fails, so the map's name is not read.
    const bool tutorial = choice.SelectedMapData && !game::SettingsOf(context).HaveEnterTutorial &&
                          choice.SelectedMapData->mapFileName == "System_Map1";
    return localisation::LanguageOf(context).trans(tutorial ? "首次进入新手地图，难度默认设置为简单" : "读取中");
}

}  // namespace veltrane::startup
