#pragma once

#include "game/game_context.h"
#include "state/game_data.h"

namespace veltrane::simulation {

// Toggles the pause through the HUD, which also recolours its buttons; before the HUD exists the
// city's pause flag is toggled directly.
void PauseGame(game::GameContext& context, state::GameData& city);

}  // namespace veltrane::simulation
