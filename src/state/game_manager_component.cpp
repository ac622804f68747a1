#include "state/game_manager_component.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "state/game_manager.h"

namespace veltrane::state {

void GameManagerComponent::Awake() {
    if (GameManager* manager = GameManager::Current()) manager->OnSceneCreated(Host().Scenes().ActiveSceneName());
}

void GameManagerComponent::OnEnable() {
    engine::Application* application = engine::Application::Current();
    if (!application || pause_listener_ != 0) return;
    pause_listener_ = application->AddPauseListener([](bool paused) {
        if (GameManager* manager = GameManager::Current()) manager->OnApplicationPause(paused);
    });
}

void GameManagerComponent::OnDisable() {
    engine::Application* application = engine::Application::Current();
    if (application && pause_listener_ != 0) application->RemovePauseListener(pause_listener_);
    pause_listener_ = 0;
}

void GameManagerComponent::QuitGmae() {
    if (engine::Application* application = engine::Application::Current()) application->Quit();
}

}  // namespace veltrane::state
