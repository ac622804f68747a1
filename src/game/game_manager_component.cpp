#include "game/game_manager_component.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "game/game_manager.h"
#include "game/scene_context.h"

namespace veltrane::game {
namespace {

// The platform's services of the component's game run; null without one (a headless check).
engine::Application* ApplicationOf(const engine::Component& component) {
    return ContextOf(component).Find<engine::Application>();
}

}  // namespace

void GameManagerComponent::Awake() {
    GameManagerOf(ContextOf(*this)).OnSceneCreated(Host().Scenes().ActiveSceneName());
}

void GameManagerComponent::OnEnable() {
    engine::Application* application = ApplicationOf(*this);
    if (!application || pauseListener_ != 0) return;
    GameContext& context = ContextOf(*this);
    pauseListener_ = application->AddPauseListener(
        [&context](bool paused) { GameManagerOf(context).OnApplicationPause(paused); });
}

void GameManagerComponent::OnDisable() {
    // At shutdown the application may have ended before the scene, its listeners with it.
    engine::Application* application = ApplicationOf(*this);
    if (application && pauseListener_ != 0) application->RemovePauseListener(pauseListener_);
    pauseListener_ = 0;
}

void GameManagerComponent::QuitGmae() {
    if (engine::Application* application = ApplicationOf(*this)) application->Quit();
}

}  // namespace veltrane::game
