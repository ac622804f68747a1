#pragma once

#include "map/tile_grid.h"
#include "state/map_data.h"
#include "state/tile_data.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltrane::map {

// How the reach rules see a terrain name: a name containing "Sea" is water ("Sea", "Seaside"),
// one containing "Mountain" a mountain, "Plain" plain land; "None" lies outside the map's
// connections. Any other name is land that is neither plain nor mountain.
enum class TerrainClass : uint8_t { Plain, Mountain, Water, OtherLand, None };
TerrainClass ClassifyTerrain(const state::Text& terrain);

struct CityMapBuild;

// The running city's tiles seen as a grid: the tiles of MapData.TileDataList in list order
// (null entries left out), their neighbour indexes and the neighbour table of the reach rules.
// Terrain is read once, when the map is built, as the game never changes it while a city runs.
// A tile's index is its position in this order.
class CityMap {
public:
    static CityMapBuild Build(state::MapData& map);

    state::MapData& Data() const { return *map_; }
    const TileGrid& Grid() const { return grid_; }
    size_t TileCount() const { return tiles_.size(); }
    state::TileData& Tile(size_t index) const { return *tiles_[index]; }
    std::optional<size_t> IndexOfId(int32_t id) const { return grid_.IndexOfId(id); }
    // The tile with that id, nullptr when the map has none.
    state::TileData* TileById(int32_t id) const {
        const size_t index = grid_.FindIndexOfId(id);
        return index == TileGrid::kNoIndex ? nullptr : tiles_[index];
    }
    // The index of one of this map's own tile records.
    std::optional<size_t> IndexOf(const state::TileData& tile) const {
        const size_t index = FindIndexOf(tile);
        if (index == TileGrid::kNoIndex) return std::nullopt;
        return index;
    }
    // The same with TileGrid::kNoIndex for none, for the flow passes' inner loops.
    size_t FindIndexOf(const state::TileData& tile) const {
        const size_t index = grid_.FindIndexOfId(tile.ID);
        return index != TileGrid::kNoIndex && tiles_[index] == &tile ? index : TileGrid::kNoIndex;
    }
    int32_t IdAt(size_t index) const { return tiles_[index]->ID; }

    TerrainClass Terrain(size_t index) const { return terrain_[index]; }
    // The other tiles one step away whose terrain is not "None", in tile-list order; empty for
    // a "None" tile (its neighbour table entry is missing).
    std::span<const uint32_t> Neighbours(size_t index) const {
        return std::span(neighbours_).subspan(neighbourStart_[index], neighbourStart_[index + 1] - neighbourStart_[index]);
    }
    // Whether the tile has five or fewer neighbours of any terrain (BorderIDList).
    bool OnMapEdge(size_t index) const { return onEdge_[index] != 0; }

private:
    CityMap(state::MapData& map, TileGrid grid) : map_(&map), grid_(std::move(grid)) {}

    state::MapData* map_;
    TileGrid grid_;
    std::vector<state::TileData*> tiles_;
    std::vector<TerrainClass> terrain_;
    std::vector<uint32_t> neighbourStart_;
    std::vector<uint32_t> neighbours_;
    std::vector<uint8_t> onEdge_;
};

struct CityMapBuild {
    std::optional<CityMap> map;
    std::string error;  // why the tiles make no map, when map is empty
};

}  // namespace veltrane::map
