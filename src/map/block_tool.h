#pragma once

#include "map/city_map.h"
#include "map/tile_bit_set.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace veltrane::map {

// Queues a tile for a reach computation: piers and tunnels on the transport queue, every other
// tile on the ordinary one; a tile already queued stays where it is.
void AddWaitForCheckTile(state::GameData& city, const state::TileData& tile);

// The six edges of a tile's outline (W, lower-left, upper-left, lower-right, upper-right, E):
// true for an edge to be shown, false for one to be hidden.
using OutlineEdges = std::array<bool, 6>;

// The tiles of an id list, as a set over the map's tile indexes; ids without a tile are left out.
TileBitSet MembersOf(const CityMap& map, std::span<const int32_t> ids);

// Which edges of tile ThisID face a tile outside the region (the tiles of a reach list, see
// MembersOf). An interior tile's k-th neighbour (in the neighbour index's order) lies behind
// edge k; on the map's edge every edge is shown and each neighbour hides the edge in its
// direction when it is inside. Nothing for an id without a tile, whose outline stays as it was.
std::optional<OutlineEdges> ShowBorderEdges(const CityMap& map, const TileBitSet& region, int32_t ThisID);

}  // namespace veltrane::map
