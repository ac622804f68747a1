/*
 * Sorts tiles into the two reach queues and works out which outline edges of a tile border the
 * outside of a region. A caller turns a reach list into a bit set once with MembersOf and can then
 * pass it to ShowBorderEdges for tile after tile, so each neighbour test is a bit lookup instead
 * of a list search. EdgeTowards serves only tiles on the map's edge.
 */
#include "map/block_tool.h"

#include "tables/block_static_data.h"

#include <cmath>

namespace veltrane::map {
namespace {

// The edge that faces a neighbour seen in direction (dx, dy), a unit vector or zero.
size_t EdgeTowards(float dx, float dy) {
    // Row neighbours are matched exactly, which relies on the tiles of a row sharing the same
    // PosY. A diagonal such as (0.5, -0.87) passes the range tests below and gives edge 3.
    if (dx == -1 && dy == 0) return 0;
    if (dx == 1 && dy == 0) return 5;
    if (dx > -1 && dx < 0) {
        if (dy > -1 && dy < 0) return 1;
        if (dy > 0 && dy < 1) return 2;
    }
    if (dx > 0 && dx < 1) {
        if (dy > -1 && dy < 0) return 3;
        if (dy > 0 && dy < 1) return 4;
    }
    return 0;
}

}  // namespace

// Each queue's set answers for its list, so a pier that queues the whole map stays linear.
void AddWaitForCheckTile(state::GameData& city, const state::TileData& tile) {
    if (!tile.BlockType.IsNull() && tables::BlockStaticData::Contains(tables::BlockStaticData::TransportList, tile.BlockType.view())) {
        city.AddWaitForCheckCanReachTileID_Transport(tile.ID);
    } else {
        city.AddWaitForCheckCanReachTileID(tile.ID);
    }
}

TileBitSet MembersOf(const CityMap& map, std::span<const int32_t> ids) {
    TileBitSet members(map.TileCount());
    for (const int32_t id : ids) {
        if (const std::optional<size_t> index = map.IndexOfId(id)) members.Set(*index);
    }
    return members;
}

std::optional<OutlineEdges> ShowBorderEdges(const CityMap& map, const TileBitSet& region, int32_t ThisID) {
    const std::optional<size_t> index = map.IndexOfId(ThisID);
    if (!index) return std::nullopt;
    const std::span<const uint32_t> around = map.Grid().NeighbourIndexesAt(*index);
    OutlineEdges edges{};
    // Away from the map's edge the position among the neighbours names the edge. Gaps in an edge
    // tile's neighbours would shift the later positions, so there the direction decides.
    if (!map.OnMapEdge(*index)) {
        size_t k = 0;
        for (const uint32_t n : around) {
            if (n != *index && k < edges.size()) edges[k++] = !region.Test(n);
        }
        return edges;
    }
    edges.fill(true);
    const state::TileData& self = map.Tile(*index);
    for (const uint32_t n : around) {
        if (n == *index) continue;
        const state::TileData& other = map.Tile(n);
        float dx = other.PosX - self.PosX;
        float dy = other.PosY - self.PosY;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 1e-5f) {
            dx /= length;
            dy /= length;
        } else {
            dx = dy = 0;
        }
        edges[EdgeTowards(dx, dy)] = !region.Test(n);
    }
    return edges;
}

}  // namespace veltrane::map
