/*
 * Carries the game manager's requests to the engine, the UI and the application, logging alerts
 * and notices before passing them on, and attaches these services to the context.
 */
#include "game_manager_services.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "game/game_manager.h"
#include "ui/event_manager.h"

namespace veltrane::app {

// The reason reaches only the log, while the queue gets the bare key: "k" with reason "r" logs
// "alert: k: r", and an empty reason gives "alert: k".
void RunServices::Alert(std::string_view key, std::string_view reason) {
    engine_.Log().Line("alert: " + std::string(key) + (reason.empty() ? "" : ": ") + std::string(reason));
    ui::EventManager::AddAlert(context_, key);
}

void RunServices::OneTimeNotice(std::string text) {
    // Logged first, because the move below may leave text empty.
    engine_.Log().Line("notice: " + text);
    shown_.OneTimeNotice(std::move(text));
}

void RunServices::LoadScene(std::string_view name) {
    if (engine_.Scenes().IsRegistered(name)) {
        engine_.Scenes().Load(name);
    } else {
        engine_.Log().Line("no scene " + std::string(name) + " to load yet");
    }
}

std::optional<engine::Image> RunServices::Capture() { return application_.CaptureScreen(); }

GameContextServices::GameContextServices(game::GameContext& context, engine::Application& application,
                                         RunServices& services)
    : application_(context, application), notices_(context, services), scenes_(context, services),
      screen_(context, services) {
    context.Get<game::PlatformSwitches>().IsMobile = application.IsMobile();
}

}  // namespace veltrane::app
