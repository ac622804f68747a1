#pragma once

#include "map_recipe.h"
#include "map/map_file.h"

namespace veltrane::startup::generators {

struct BuiltMap {
    map::MapFile file;
    int riverTiles = 0;  // water carved by rivers
    int lakes = 0;       // inland waters that do not touch the map's edge
    int islands = 0;     // land masses besides the largest
};

// Turns a recipe into the map it describes; the same recipe always gives the same map.
BuiltMap BuildMap(const MapRecipe& recipe);

}  // namespace veltrane::startup::generators
