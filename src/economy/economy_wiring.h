#pragma once

#include "game/game_context.h"

namespace veltrane::economy {

// Gives the day clock, the growth passes and the map rules the economy of the context's city, at
// the points of the clock's schedule: the month's balance, the loan settlement and the officer's
// salary at month end, research and contract points by the day, the achievement check on every
// pass, the trade and income passes, the four-yearly evaluation, the demand pass's upkeep,
// research and officer figures, and the GDP bonus, research effects and upkeep the growth passes
// read. It also hands the economy's own hooks the building effects, the land price and the HUD.
// Each hook finds the city opened into the context (OpenCity) when it is called.
void InstallEconomy(game::GameContext& context);

}  // namespace veltrane::economy
