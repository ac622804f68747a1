/*
 * Turns a tile's flow entries into lists of the tile ids their trips pass through.
 * UpdateTrafficPathRecord takes the records in table order, has calMinPath search a route for each
 * entry and PathsToTileIDList turn its positions into ids. The result is a snapshot stored in the
 * tile, so it has to be rebuilt once the flows or the reach change.
 */
#include "map/trip_paths.h"

#include "map/block_tool.h"
#include "map/tile_bit_set.h"

#include <cmath>
#include <optional>

namespace veltrane::map {
namespace {

std::array<float, 3> PositionOf(const state::TileData& tile) { return tile.GetPositon(); }

float DistanceBetween(const state::TileData& a, const state::TileData& b) {
    const float dx = a.PosX - b.PosX;
    const float dy = a.PosY - b.PosY;
    return std::sqrt(dx * dx + dy * dy);
}

// The trip-path records in their order: record position, kind, and whether the route runs from
// the tile to the counterpart.
struct PathSource {
    size_t record;
    std::string_view kind;
    bool fromTile;
};
// Routes start at the consumer, except for goods (records 2 and 3), which run from the supplier to
// the consumer. The row order is also the order of the finished paths.
constexpr std::array<PathSource, 12> kPathSources{{
    {0, "Work", true},
    {1, "Work", false},
    {2, "Man", true},
    {3, "Man", false},
    {4, "Com", false},
    {5, "Com", true},
    {6, "PrimarySchool", false},
    {7, "PrimarySchool", true},
    {8, "MiddleSchool", false},
    {9, "MiddleSchool", true},
    {10, "University", false},
    {11, "University", true},
}};

}  // namespace

Route TripPaths::calMinPath(const CityMap& map, ReachSets& reach, const state::TileData& StartTile,
                            const state::TileData& EndTile) {
    const std::optional<size_t> start = map.IndexOfId(StartTile.ID);
    if (!start) return {};
    const std::optional<size_t> own = map.IndexOf(StartTile);
    // The reach set is found by index when StartTile is the map's own tile object; for another
    // object with a known id, the set is built from that object's list.
    const TileBitSet reachable = own ? reach.Of(*own) : MembersOf(map, StartTile.CanReachTilesID.Get());

    const size_t count = map.TileCount();
    std::vector<uint32_t> open{static_cast<uint32_t>(*start)};
    std::vector<uint8_t> opened(count, 0);
    std::vector<uint8_t> closed(count, 0);
    // A tile is opened once, so its predecessor is written once and the chain back cannot loop.
    // The start keeps -1, which ends the walk back.
    std::vector<int64_t> cameFrom(count, -1);
    opened[*start] = 1;

    while (!open.empty()) {
        size_t pick = 0;
        float nearest = DistanceBetween(map.Tile(open[0]), EndTile);
        for (size_t i = 1; i < open.size(); ++i) {
            const float distance = DistanceBetween(map.Tile(open[i]), EndTile);
            if (distance < nearest) {
                nearest = distance;
                pick = i;
            }
        }
        const uint32_t c = open[pick];
        if (map.IdAt(c) == EndTile.ID) {
            Route route;
            // The walk runs from the end to the start, so the route is returned reversed. When
            // start and end are the same tile, it holds that one position.
            for (int64_t at = c; at >= 0; at = cameFrom[static_cast<size_t>(at)]) route.push_back(PositionOf(map.Tile(static_cast<size_t>(at))));
            return {route.rbegin(), route.rend()};
        }
        // Erasing keeps the order of the rest, so among equally near tiles the one opened earliest
        // is picked.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
        closed[c] = 1;
        const TerrainClass cTerrain = map.Terrain(c);
        const bool cIsPier = map.Tile(c).BlockType == "Matou";
        for (const uint32_t n : map.Neighbours(c)) {
            if (closed[n] || !reachable.Test(n)) continue;
            const state::TileData& next = map.Tile(n);
            const TerrainClass nTerrain = map.Terrain(n);
            if (nTerrain == TerrainClass::Mountain && next.BlockType != "Tunnel") continue;
            // Water is entered from plain only at a "Matou", or from other water; the branch below
            // lets a trip leave water for plain only from a "Matou". A crossing thus runs plain,
            // "Matou", water, "Matou", plain.
            if (nTerrain == TerrainClass::Water) {
                if (!((cTerrain == TerrainClass::Plain && next.BlockType == "Matou") || cTerrain == TerrainClass::Water)) continue;
            } else if (nTerrain == TerrainClass::Plain && cTerrain == TerrainClass::Water && !cIsPier) {
                continue;
            }
            if (opened[n]) continue;
            opened[n] = 1;
            cameFrom[n] = c;
            open.push_back(n);
            // The end is at distance 0 from itself, so the remaining neighbours could not come
            // nearer and need not be opened.
            if (next.ID == EndTile.ID) break;
        }
    }
    return {};
}

std::vector<int32_t> TripPaths::PathsToTileIDList(const CityMap& map, const Route& route) {
    std::vector<int32_t> ids;
    ids.reserve(route.size());
    for (const auto& position : route) {
        // A position that matches no tile of the grid is left out, so the list can be shorter than
        // the route.
        if (const std::optional<int32_t> id = map.Grid().IdAt(PositionToXY(position[0], position[1], position[2]))) {
            ids.push_back(*id);
        }
    }
    return ids;
}

void TripPaths::UpdateTrafficPathRecord(const CityMap& map, ReachSets& reach, state::TileData& Tile) {
    std::vector<state::TextIdsPair>& paths = *Tile.TrafficPathRecord;
    paths.clear();
    const auto records = Tile.GetAllRecordList();
    for (const PathSource& source : kPathSources) {
        for (const auto& entry : records[source.record]->Get()) {
            std::vector<int32_t> ids;
            if (const state::TileData* other = map.TileById(entry.first)) {
                ids = PathsToTileIDList(map, source.fromTile ? calMinPath(map, reach, Tile, *other)
                                                             : calMinPath(map, reach, *other, Tile));
            }
            // Added even when the counterpart has no tile, so there is one path for each flow
            // entry.
            paths.emplace_back(state::Text(source.kind), std::move(ids));
        }
    }
}

}  // namespace veltrane::map
