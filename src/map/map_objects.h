#pragma once

#include "map/city_map.h"
#include "map/grid_geometry.h"
#include "map/map_view.h"
#include "state/map_data.h"

#include <cstdint>

namespace veltrane::map {

enum class SceneKind { Game, MapEditor, Other };

// The sorting order of a tile's building in the game scene: higher rows behind lower ones, an
// odd column (half a row lower) one step in front of the even columns of its row.
constexpr int32_t BuildingSortingOrder(Cell cell) { return 99 - 2 * cell.y + (IsOddColumn(cell.x) ? 1 : 0); }

// Turns a map record into tile objects through the view and builds its neighbour indexes. In
// the game scene each tile also gets its building order, images and companions; in the map
// editor its resource icon. Once the game scene's manager exists (gameSceneAwake) the terrain
// neighbourhood of every tile is computed and the data-view canvas hidden, unless the map has
// no tiles. A missing BlockImage becomes the empty text.
CityMapBuild GeneraMapByMapData(state::MapData& map, SceneKind scene, bool gameSceneAwake, MapView& view);

// Fills every tile's TerrainEffectDic: how many of its neighbours have each terrain, mountain
// variants counted as "Mountain" and "None" neighbours not at all, keys in the order the
// neighbours stand in the tile list.
void GeneraTerrainEffect(const CityMap& map);

}  // namespace veltrane::map
