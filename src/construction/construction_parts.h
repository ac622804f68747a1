#pragma once

#include "game/part_list.h"

namespace veltrane::construction {

// The parts of the context this library owns, after those of the libraries below it.
game::PartList ConstructionParts();

}  // namespace veltrane::construction
