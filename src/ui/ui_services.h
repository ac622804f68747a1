#pragma once

#include "state/game_context.h"
#include "state/game_services.h"

#include <string>
#include <string_view>

namespace veltrane::ui {

// The game manager's notices through the event queue: alerts queued as events, one-line notices
// into the city's list, the end of an automatic save opening the gate again.
class UiNotices final : public state::GameNotices {
public:
    explicit UiNotices(state::GameContext& context) : context_(context) {}
    void Alert(std::string_view key, std::string_view reason) override;
    void OneTimeNotice(std::string text) override;
    void AutoSaveEventEnded() override;
    void ShowNoQuitNotice(bool shown) override;

private:
    state::GameContext& context_;
};

// Fills what the clock, the land price and the game scene's build ask of the window framework
// (alerts, dialogue lines, the naming window, the automatic save, close-all, the window cache).
void InstallUiHooks(state::GameContext& context);

}  // namespace veltrane::ui
