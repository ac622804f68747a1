#pragma once

#include <nlohmann/json.hpp>

#include "map/map_file.h"

namespace veltrane::app {

// A map's stored terrain and resource counts, the same counts recounted from its tiles, and
// whether the two agree: {"counts", "recount", "countsMatch"}.
nlohmann::ordered_json MapFileCountsJson(const map::MapFile& map);

}  // namespace veltrane::app
