#pragma once

#include "game/part_list.h"

namespace veltrane::tables {

// The parts of the context this library owns, after those of the libraries below it.
game::PartList TablesParts();

}  // namespace veltrane::tables
