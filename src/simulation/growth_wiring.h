#pragma once

#include "game/game_context.h"
#include "simulation/growth_city.h"

namespace veltrane::simulation {

// The growth passes' view of the context's running city (CityServices with its map attached).
GrowthCity GrowthWorld(game::GameContext& context);

// Gives the day clock the growth passes of the context's city: fills GrowthPasses, and the parts
// of GrowthHooks that the map answers (the land-price spread of zone tiles and the developer
// switch that unlocks every building). Each hook finds the running city when it is called, so the
// hooks serve every city opened into the context after this.
void InstallGrowth(game::GameContext& context);

// A city opened into the context starts as in a new game: the passes' and the density rules'
// running state of the city before is dropped. The game scene calls it when it opens a city.
void ResetRunningState(game::GameContext& context);

}  // namespace veltrane::simulation
