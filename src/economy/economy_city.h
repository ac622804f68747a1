#pragma once

#include "state/game_context.h"
#include "state/game_data.h"
#include "state/system_data.h"

namespace veltrane::economy {

// The economy's part of opening a city, new or loaded: the city and the settings become the
// ones its commands act on; the trade records, the contracts, the research list, the shop and
// the loan offers are made for it; the caches of the previous city are dropped.
void OpenCity(state::GameContext& context, state::GameData& city, state::SystemData& settings);

// What the day clock calls of the economy, in its order.
struct EconomyDayClock {
    // Month end: the loan settlement, the payment of the month's balance and the officer's
    // salary of the coming month.
    static void MonthEnd(state::GameContext& context);
    // Every date step: one day of research.
    static void DayStep(state::GameContext& context);
    // After the new date is stored: the monthly contract points.
    static void AfterDateStored(state::GameContext& context, bool overMonth);
    // On the four-yearly evaluation day; true when the evaluation panel shows.
    static bool EvaluationDay(state::GameContext& context);
    // Every pass of the clock, paused or not.
    static void EveryPass(state::GameContext& context);

    // The continuous passes of the economy, in their order: trade, then income.
    static void TradePass(state::GameContext& context);
    static void IncomePass(state::GameContext& context);
    // The cost part of the daily demand pass.
    static void CostTotals(state::GameContext& context);
};

}  // namespace veltrane::economy
