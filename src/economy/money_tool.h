#pragma once

#include "game/game_context.h"
#include "game/hook_table.h"
#include "game/trace.h"
#include "state/game_data.h"

#include <deque>
#include <functional>
#include <string>

namespace veltrane::economy {

// Who hears a change of the money.
#define VELTRANE_MONEY_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                              \
    /* Rewrites the HUD after every change. */                                                           \
    HOOK(refreshHud, void())                                                                             \
    /* Hears every amount added to the money. */                                                         \
    OPTIONAL(ledger, "only a maintainer's run that asks for the ledger and the tests keep one", void(float amount))

struct MoneyHooks {
    VELTRANE_HOOKS(MoneyHooks, "MoneyHooks", VELTRANE_MONEY_HOOKS)
};

// The city's money changes and the pop-ups they wait for.
struct MoneyState {
    MoneyState() = default;
    // The context's own traces to the context's trace.
    explicit MoneyState(game::GameContext& context) : trace(&context.Get<game::TraceSink>()) {}

    // Amounts waiting for their pop-up, oldest first; the view shows one every 0.5 s.
    std::deque<float> WaitPushAnimationList;
    MoneyHooks hooks;
    // The context's check of required hooks reads these.
    static const MoneyHooks& HookStructOf(const MoneyState& money) { return money.hooks; }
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
