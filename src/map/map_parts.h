#pragma once

#include "game/part_list.h"

namespace veltrane::map {

// The parts of the context this library owns, after those of the libraries below it.
game::PartList MapParts();

}  // namespace veltrane::map
