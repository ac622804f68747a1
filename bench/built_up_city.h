// The map view's worst case: a size-4 plain map with a zone on every tile, the four kinds, three
// wealths and four densities in turn, each with people, shops, goods or offices so that it shows
// its building.
#pragma once

#include "state/game_data.h"

namespace veltrane::bench {

state::GameData BuiltUpCity();

}  // namespace veltrane::bench
