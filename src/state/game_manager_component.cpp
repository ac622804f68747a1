/*
 * Connects the game manager to the engine: Awake passes on the active scene's name, application
 * pauses are forwarded between OnEnable and OnDisable, and quitting goes to the application.
 */
#include "state/game_manager_component.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "state/game_manager.h"
#include "state/scene_context.h"

namespace veltrane::state {

void GameManagerComponent::Awake() {
    GameManagerOf(ContextOf(*this)).OnSceneCreated(Host().Scenes().ActiveSceneName());
}

void GameManagerComponent::OnEnable() {
    // Zero means no listener; a second registration would lose the first id.
    if (pauseListener_ != 0) return;
    GameContext& context = ContextOf(*this);
    pauseListener_ = context.Need<engine::Application>().AddPauseListener(
        [&context](bool paused) { GameManagerOf(context).OnApplicationPause(paused); });
}

void GameManagerComponent::OnDisable() {
    // At shutdown the application may have ended before the scene, its listeners with it.
    engine::Application* application = ContextOf(*this).Find<engine::Application>();
    if (application && pauseListener_ != 0) application->RemovePauseListener(pauseListener_);
    pauseListener_ = 0;
}

void GameManagerComponent::QuitGmae() { ContextOf(*this).Need<engine::Application>().Quit(); }

}  // namespace veltrane::state
