#pragma once

#include "game/part_list.h"

namespace veltrane::windows {

// The parts of the context this library owns, after those of the libraries below it.
game::PartList WindowsParts();

}  // namespace veltrane::windows
