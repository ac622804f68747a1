#pragma once

#include "map/map_file.h"

#include <filesystem>
#include <string>

namespace veltrane::startup::generators {

// A top view of the map as a PNG, one hexagonal patch per tile, for reviewers. Returns "" or
// what went wrong.
std::string WriteMapPreview(const map::MapFile& map, const std::filesystem::path& path, int markedTile = -1);

}  // namespace veltrane::startup::generators
