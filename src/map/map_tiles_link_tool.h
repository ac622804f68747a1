#pragma once

#include "map/effect_range_id_data.h"
#include "map/tile_grid.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltrane::map {

// The bytes of a named resource ("TilesLinkMapData/Size2Data"), or nothing when there is none.
using ResourceBytes = std::function<std::optional<std::vector<std::byte>>(const std::string& name)>;

struct RangeTableLoad {
    bool ok = false;      // the map's rings are in place
    // The caller's line: for the developer trace when the load went as asked, else for the console.
    std::string message;
};

class MapTilesLinkTool {
public:
    // Puts the rings of a map into `ranges`: the checked resource of its size when the map has that
    // size's layout of ids, else the ring search on the map's own tiles. The table of the same
    // size's resource is kept without reading it again. On failure the previous table stays.
    static RangeTableLoad LoadFile(EffectRangeIDData& ranges, int32_t size, const TileGrid& map,
                                   const ResourceBytes& resources);
};

}  // namespace veltrane::map
