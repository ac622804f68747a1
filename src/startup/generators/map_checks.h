#pragma once

#include "map_builder.h"

#include <string>
#include <vector>

namespace veltrane::startup::generators {

// What a built-in map must offer: a place for every building (each terrain, a coast and a
// mountain beside plain land, every resource where its producer may stand), all six mountain
// variants, islands, a river or a lake, and the recipe's city hall site. Returns what is
// missing; empty when nothing is.
std::vector<std::string> MissingFeatures(const BuiltMap& built, const MapRecipe& recipe);

}  // namespace veltrane::startup::generators
