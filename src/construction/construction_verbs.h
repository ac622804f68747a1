#pragma once

#include "game/command.h"

namespace veltrane::construction {

// The tile actions' verbs of the command files: city-hall, zone, build, add-facility,
// remove-facility, terrain-facility, demolish, batch-demolish, exchange, move, raise-density,
// tech, demolish-all, limit, honour and style.
void RegisterConstructionVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::construction
