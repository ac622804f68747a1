#pragma once

#include "game/part_list.h"

namespace veltrane::view {

// The parts of the context this library owns, after those of the libraries below it.
game::PartList ViewParts();

}  // namespace veltrane::view
