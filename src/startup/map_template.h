#pragma once

#include "map/map_file.h"
#include "state/map_data.h"
#include "state/value_kinds.h"

namespace veltrane::startup {

// A new map record made from a map file, as a city or the editor starts from it: tiles made by
// the tile constructor carry the file's id, terrain, resource, position and cell; the map
// carries its id, names, size and stored counts; everything else, lookups included, keeps the
// constructors' defaults. Each call makes a record that shares nothing with any other.
state::Ref<state::MapData> MapDataFromFile(const map::MapFile& file);

// What a map file stores of a map record.
map::MapFile MapFileFromMapData(const state::MapData& map);

}  // namespace veltrane::startup
