#pragma once

#include "game/game_context.h"
#include "game/game_services.h"

#include <string>
#include <string_view>

namespace veltrane::ui {

// The game manager's notices through the event queue: alerts queued as events, one-line notices
// into the city's list, the end of an automatic save opening the gate again.
class UiNotices final : public game::GameNotices {
public:
    explicit UiNotices(game::GameContext& context) : context_(context) {}
    void Alert(std::string_view key, std::string_view reason) override;
    void OneTimeNotice(std::string text) override;
    void AutoSaveEventEnded() override;
    void ShowNoQuitNotice(bool shown) override;

private:
    game::GameContext& context_;
};

// Fills what the clock, the land price and the game scene's build ask of the window framework
// (alerts, dialogue lines, the naming window, the automatic save, close-all, the window cache).
void InstallUiHooks(game::GameContext& context);

}  // namespace veltrane::ui
