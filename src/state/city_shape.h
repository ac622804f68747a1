#pragma once

#include <string>

#include "state/game_data.h"

namespace veltrane::state {

// Whether a decoded city is one the game can open: it has a map; its size is 0 to 4 (the
// map's own size may read 2 for a city of size 0 or 1, as the range tables store it); the
// map holds exactly the tiles of that size's grid, each with an id from 0 to n-1 used once, on
// the grid cell of its id and of a terrain the game knows; and its land-price order holds no
// nil. Everything else that an older save may lack or hold in an older form is the repair's
// to mend. Returns "" for such a city, else the first problem found.
std::string CityShapeProblem(const GameData& city);

}  // namespace veltrane::state
