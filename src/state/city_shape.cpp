/*
 * Finds the first thing wrong with a city's map and returns it as a sentence, or an empty string
 * when all checks pass. The checks go from the outside in, since later ones index the size tables
 * and the seen list with values that earlier ones have bounded.
 */
#include "state/city_shape.h"

#include <vector>

#include "state/map_constants.h"

namespace veltrane::state {
namespace {

std::string Id(int64_t id) { return std::to_string(id); }

std::string TileProblem(const TileData& tile, std::size_t index, int32_t size, std::vector<bool>& seen) {
    const auto count = static_cast<int32_t>(seen.size());
    const std::string at = "tile " + Id(static_cast<int64_t>(index));
    if (tile.ID < 0 || tile.ID >= count) {
        return at + " has the id " + Id(tile.ID) + " (ids run 0 to " + Id(count - 1) + ")";
    }
    // The list has exactly as many tiles as there are ids, so with no repeats each id occurs once,
    // in whatever order.
    if (seen[static_cast<std::size_t>(tile.ID)]) return "two tiles have the id " + Id(tile.ID);
    seen[static_cast<std::size_t>(tile.ID)] = true;
    // Ids run column by column, each column from its lowest row.
    const int32_t hx = (kMapSizeColumns[static_cast<std::size_t>(size)] - 1) / 2;
    // With 22 in the rows table, hy is 10 and a column has 21 tiles: id 0 lies at y -10, id 20 at
    // y 10, and id 21 starts the next column.
    const int32_t hy = (kMapSizeRows[static_cast<std::size_t>(size)] - 1) / 2;
    const int32_t rows = 2 * hy + 1;
    const int32_t x = tile.ID / rows - hx;
    const int32_t y = tile.ID % rows - hy;
    if (tile.CorX != static_cast<float>(x) || tile.CorY != static_cast<float>(y)) {
        return "tile " + Id(tile.ID) + " is not on its grid cell (" + Id(x) + ", " + Id(y) + ")";
    }
    std::string_view terrain = tile.TerrainType.view();
    // Every terrain whose name contains Mountain is looked up under that one name.
    if (tile.TerrainType.Contains("Mountain")) terrain = "Mountain";
    if (tile.TerrainType.IsNull() || !CanBuildPercent(terrain)) {
        return "tile " + Id(tile.ID) + " has the unknown terrain \"" + tile.TerrainType.str() + "\"";
    }
    return {};
}

}  // namespace

std::string CityShapeProblem(const GameData& city) {
    if (!city.mapData) return "the city has no map";
    const MapData& map = *city.mapData;
    const int32_t size = city.MapSize;
    if (size < 0 || size >= kMapSizeCount) return "the map size " + Id(size) + " is not 0 to 4";
    // City sizes 0 and 1 may also carry a map of size 2; from 2 up the two must be equal.
    if (map.Size != size && !(size < 2 && map.Size == 2)) {
        return "the map's size " + Id(map.Size) + " is not the city's map size " + Id(size);
    }
    const auto columns = static_cast<std::size_t>(kMapSizeColumns[static_cast<std::size_t>(size)] - 1);
    const auto rows = static_cast<std::size_t>(kMapSizeRows[static_cast<std::size_t>(size)] - 1);
    const std::size_t count = columns * rows;
    if (map.TileDataList.IsNull()) return "the map has no tile list";
    const auto& tiles = *map.TileDataList;
    if (tiles.size() != count) {
        return "the map holds " + Id(static_cast<int64_t>(tiles.size())) + " tiles, but size " + Id(size) + " has " +
               Id(static_cast<int64_t>(count));
    }
    std::vector<bool> seen(count, false);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) return "tile " + Id(static_cast<int64_t>(i)) + " of the tile list is nil";
        if (std::string problem = TileProblem(*tiles[i], i, size, seen); !problem.empty()) return problem;
    }
    // Only nil entries are refused here; the order itself is not compared with prices.
    for (const Ref<TileData>& tile : *map.LandPrice_SortedTiles) {
        if (!tile) return "the land-price order holds nil";
    }
    return {};
}

}  // namespace veltrane::state
