/*
 * Turns the map's tile records into parallel arrays that share one index: tile pointers, terrain
 * classes, edge flags and a packed neighbour table. Build fills them in that order, since the
 * neighbour table needs the terrain of both tiles of a pair. When the grid cannot be formed, the
 * result carries an error and no map.
 */
#include "map/city_map.h"

namespace veltrane::map {

TerrainClass ClassifyTerrain(const state::Text& terrain) {
    if (terrain == "None") return TerrainClass::None;
    // Sea is tested before mountain, so a name containing both words counts as water.
    if (terrain.Contains("Sea")) return TerrainClass::Water;
    if (terrain.Contains("Mountain")) return TerrainClass::Mountain;
    if (terrain == "Plain") return TerrainClass::Plain;
    return TerrainClass::OtherLand;
}

CityMapBuild CityMap::Build(state::MapData& map) {
    std::vector<state::TileData*> tiles;
    std::vector<GridTile> cells;
    tiles.reserve(map.TileDataList->size());
    cells.reserve(map.TileDataList->size());
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        if (!tile) continue;
        const std::vector<int32_t> xy = tile->CorXY();
        // Both lists grow together and skip the same null entries, which keeps grid indexes and
        // tile indexes equal.
        tiles.push_back(tile.get());
        cells.push_back({tile->ID, {xy[0], xy[1]}});
    }
    TileGridBuild grid = TileGrid::FromTiles(cells);
    if (!grid.grid) return {std::nullopt, std::move(grid.error)};

    CityMap city(map, std::move(*grid.grid));
    city.tiles_ = std::move(tiles);
    const size_t count = city.tiles_.size();
    city.terrain_.reserve(count);
    for (const state::TileData* tile : city.tiles_) city.terrain_.push_back(ClassifyTerrain(tile->TerrainType));

    city.onEdge_.assign(count, 0);
    for (const int32_t id : city.grid_.BorderIDList()) city.onEdge_[*city.grid_.IndexOfId(id)] = 1;

    city.neighbourStart_.reserve(count + 1);
    // Entry i is where tile i's neighbours start and entry i + 1 where they end: counts of 6, 0
    // and 5 give 0, 6, 6, 11.
    city.neighbourStart_.push_back(0);
    city.neighbours_.reserve(count * 6);
    for (size_t i = 0; i < count; ++i) {
        if (city.terrain_[i] != TerrainClass::None) {
            for (const uint32_t n : city.grid_.NeighbourIndexesAt(i)) {
                if (n != i && city.terrain_[n] != TerrainClass::None) city.neighbours_.push_back(n);
            }
        }
        city.neighbourStart_.push_back(static_cast<uint32_t>(city.neighbours_.size()));
    }
    return {std::move(city), {}};
}

}  // namespace veltrane::map
