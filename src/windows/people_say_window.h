#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "state/sub_records.h"

#include <optional>

// The dialogue window: one queued line of a person with their portrait, confirmed by its button,
// Space or, for a line that skips itself, the end of a countdown.
namespace veltrane::windows {

struct PeopleSayState {
    std::optional<state::EventData> ThisEventData;
    bool IsInThisWindow = false;
};

class PeopleSayWindowClass final : public engine::Component {
public:
    static constexpr int kAutoSkipSeconds = 5;
    // Shows the event's line on the window stack.
    static void OpenPeopleSayWindow(game::GameContext& context, const state::EventData& event);
    // Back one window; a line with AfterCode 1 then opens the new report; the queue goes on.
    void ClickComfirmButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Countdown();
};

// The window under the window root, and the hooks of the event queue, the clock, the back action
// and Space on it.
void BuildPeopleSayWindow(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);

}  // namespace veltrane::windows
