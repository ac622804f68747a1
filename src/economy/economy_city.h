#pragma once

#include "game/game_context.h"
#include "state/game_data.h"
#include "state/system_data.h"

namespace veltrane::economy {

// The economy's part of opening a city, new or loaded: the city and the settings become the
// ones its commands act on, and its money the one the command runner charges; the trade records,
// the contracts, the research list, the shop and the loan offers are made for it; the caches of
// the previous city are dropped.
void OpenCity(game::GameContext& context, state::GameData& city, state::SystemData& settings);
// The city leaves the economy with its scene: nothing reaches it through the economy until the
// next OpenCity, since the game manager may drop or replace it meanwhile.
void CloseCity(game::GameContext& context);

}  // namespace veltrane::economy
