#pragma once

#include "game/game_context.h"
#include "game/game_services.h"
#include "ui/ui_services.h"

namespace veltrane::engine {
class Application;
class Engine;
}  // namespace veltrane::engine

namespace veltrane::app {

// The game manager's services in a game run: alerts go to the event queue (and the developer
// trace), notices to the notice ticker (and the trace), the end of an automatic save to the event
// queue, the no-quit notice to the HUD, scene loads to the engine (a scene it does not know is
// traced, not loaded), captures to the application's screen.
class RunServices final : public game::GameNotices, public game::SceneLoader, public game::ScreenCapture {
public:
    RunServices(engine::Engine& engine, engine::Application& application, game::GameContext& context)
        : engine_(engine), application_(application), context_(context), shown_(context) {}

    void Alert(std::string_view key, std::string_view reason) override;
    void OneTimeNotice(std::string text) override;
    void AutoSaveEventEnded() override { shown_.AutoSaveEventEnded(); }
    void ShowNoQuitNotice(bool shown) override { shown_.ShowNoQuitNotice(shown); }
    void LoadScene(std::string_view name) override;
    std::optional<engine::Image> Capture() override;

private:
    engine::Engine& engine_;
    engine::Application& application_;
    game::GameContext& context_;
    ui::UiNotices shown_;
};

// A game run's services attached to its context while they live: the platform (the application
// and its switches), the notices, the scene loads and the screen.
class GameContextServices {
public:
    GameContextServices(game::GameContext& context, engine::Application& application, RunServices& services);

private:
    game::AttachedPart<engine::Application> application_;
    game::AttachedPart<game::GameNotices> notices_;
    game::AttachedPart<game::SceneLoader> scenes_;
    game::AttachedPart<game::ScreenCapture> screen_;
};

}  // namespace veltrane::app
