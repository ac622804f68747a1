#pragma once

#include "game/game_context.h"
#include "game/trace.h"
#include "state/game_data.h"

#include <deque>
#include <functional>
#include <string>

namespace veltrane::economy {

// The city's money changes and the pop-ups they wait for.
struct MoneyState {
    MoneyState() = default;
    // The context's own traces to the context's trace.
    explicit MoneyState(game::GameContext& context) : trace(&context.Get<game::TraceSink>()) {}

    // Amounts waiting for their pop-up, oldest first; the view shows one every 0.5 s.
    std::deque<float> WaitPushAnimationList;
    // Hears every amount added to the money (traces and the ledger of a test run).
    std::function<void(float amount)> ledger;
    // Rewrites the HUD after every change.
    std::function<void()> refreshHud;
    // The developer trace; none for a state made outside a game context.
    const game::TraceSink* trace = nullptr;
};

struct MoneyTool {
    // The only writer of GameData.Money during play: adds the floored amount, queues its
    // pop-up and refreshes the HUD. A NaN amount changes nothing (the HUD is still refreshed).
    // Callers test the money themselves; nothing here refuses a charge.
    static void MoneyChange(state::GameData& city, MoneyState& money, float Value);

    // The pop-up text of an amount: "+12" for a gain or nothing, "-1" for a loss.
    static std::string PopUpText(float amount);
};

}  // namespace veltrane::economy
