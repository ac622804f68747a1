/*
 * Registers a builder for the game scene once; repeated calls change nothing. The builder holds
 * context by reference, so context must outlive every call to it.
 */
#include "game_scene.h"

#include "engine/scene_manager.h"
#include "startup/game_scene_manager.h"
#include "state/game_manager.h"
#include "view/city_view.h"

namespace veltrane::app {

void RegisterGameScene(engine::Engine& engine, state::GameContext& context) {
    if (engine.Scenes().IsRegistered(kGameScene)) return;
    engine.Scenes().Register(std::string(kGameScene), [&context](engine::Engine& e) {
        view::BuildCityView(e, context);
        startup::BuildGameScene(e, context, state::GameManagerOf(context));
    });
}

}  // namespace veltrane::app
