#pragma once

#include "state/command.h"

namespace veltrane::construction {

// The tile actions' verbs of the command files: city-hall, zone, build, add-facility,
// remove-facility, terrain-facility, demolish, batch-demolish, exchange, move, raise-density,
// tech, demolish-all, limit, honour and style.
void RegisterConstructionVerbs(state::CommandVerbs& verbs);

}  // namespace veltrane::construction
