#pragma once

#include "game/part_list.h"

namespace veltrane::economy {

// The parts of the context this library owns, after those of the libraries below it.
game::PartList EconomyParts();

}  // namespace veltrane::economy
