#pragma once

#include "game/part_list.h"

namespace veltrane::game {

// The parts of the context the running game owns, the settings and scene flags of the city's
// records among them (the records' library knows no context): the first of every part list.
PartList GameParts();

}  // namespace veltrane::game
