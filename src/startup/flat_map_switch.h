#pragma once

#include "game/game_context.h"

namespace veltrane::startup {

// Key X and the developer panel's flat-map row (_2DMapManager.Switch2DMap): the settings' flat
// map turned over as a command, which writes the settings file, then every tile drawn again.
void Switch2DMap(game::GameContext& context);

}  // namespace veltrane::startup
