#pragma once

#include "map/city_map.h"
#include "map/reach_sets.h"
#include "state/tile_data.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace veltrane::map {

// A trip's route: the positions (x, y, 0) of its tiles from the start to the end, both
// included; empty when there is none.
using Route = std::vector<std::array<float, 3>>;

// Trip paths between tiles, drawn by the map view's vehicles and the traffic page of the
// selected tile.
struct TripPaths {
    // A greedy best-first search from StartTile to EndTile inside StartTile's reach, by the
    // terrain rules of the reach (no costs): at every step the open tile nearest to EndTile,
    // the first among equals. Not the shortest route, and the direction matters.
    static Route calMinPath(const CityMap& map, ReachSets& reach, const state::TileData& StartTile,
                            const state::TileData& EndTile);
    // The ids of the tiles at a route's positions.
    static std::vector<int32_t> PathsToTileIDList(const CityMap& map, const Route& route);
    // Rebuilds Tile.TrafficPathRecord: one (kind, tile ids) entry per flow entry of its work,
    // goods, commerce and school records, in record order; the hotel flows have no paths. A flow
    // without a route gets an empty id list.
    static void UpdateTrafficPathRecord(const CityMap& map, ReachSets& reach, state::TileData& Tile);
};

}  // namespace veltrane::map
