#pragma once

#include <cstdint>

#include "state/game_data.h"
#include "state/map_data.h"
#include "state/text.h"

namespace veltrane::state {

// A new city on a map template: the map deep-copied, so that playing never changes the template,
// with the map's size, the difficulty (-1 easy, 0 normal, 1 hard), the name and no tutorial.
Ref<GameData> NewCityFromMap(const MapData& map, int32_t difficulty, Text cityName);

}  // namespace veltrane::state
