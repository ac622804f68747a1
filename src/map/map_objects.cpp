/*
 * Creates a map's tile objects through the view, with extra steps that depend on the scene, and
 * then builds the CityMap from the same record. The terrain counts come last because they need the
 * neighbour indexes of the built map.
 */
#include "map/map_objects.h"

#include <optional>
#include <string_view>

namespace veltrane::map {
namespace {

// The name a tile's terrain counts as at its neighbours; nothing for "None", which is not counted.
std::optional<std::string_view> CountedTerrainName(const state::TileData& tile) {
    if (tile.TerrainType.Contains("Mountain")) return "Mountain";
    if (tile.TerrainType == "None") return std::nullopt;
    return tile.TerrainType.view();
}

}  // namespace

CityMapBuild GeneraMapByMapData(state::MapData& map, SceneKind scene, bool gameSceneAwake, MapView& view) {
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        if (!tile) continue;
        view.CreateTileObject(*tile);
        if (tile->BlockImage.IsNull()) tile->BlockImage = "";
        view.ChangeBlockLandImage(*tile);
        if (scene == SceneKind::MapEditor) {
            view.DrawResource(*tile);
        } else if (scene == SceneKind::Game) {
            const std::vector<int32_t> xy = tile->CorXY();
            // CorXY gives column, then row. Cell (3, 2) gets 99 - 4 + 1 = 96, and its even
            // neighbour (2, 2) gets 95.
            view.SetBuildingSortingOrder(*tile, BuildingSortingOrder({xy[0], xy[1]}));
            view.RereshBuildingImage(*tile, true);
            view.GeneraSmallIcon(*tile);
            view.CreateTileCompanions(*tile);
        }
    }
    CityMapBuild built = CityMap::Build(map);
    if (built.map && gameSceneAwake && built.map->TileCount() > 0) {
        GeneraTerrainEffect(*built.map);
        view.HideLayerCanvas();
    }
    return built;
}

void GeneraTerrainEffect(const CityMap& map) {
    for (size_t i = 0; i < map.TileCount(); ++i) {
        state::TileData& tile = map.Tile(i);
        auto& counts = *tile.TerrainEffectDic;
        // Cleared first so that a repeated call replaces the counts instead of adding to them.
        counts.clear();
        for (const uint32_t n : map.Grid().NeighbourIndexesAt(i)) {
            if (n == i) continue;
            // Neighbours Mountain2, Mountain5, Sea and None give "Mountain" 2 and "Sea" 1.
            if (const std::optional<std::string_view> name = CountedTerrainName(map.Tile(n))) ++counts[*name];
        }
    }
}

}  // namespace veltrane::map
