#pragma once

#include "game/part_list.h"

namespace veltrane::simulation {

// The parts of the context this library owns, after those of the libraries below it.
game::PartList SimulationParts();

}  // namespace veltrane::simulation
