/*
 * Judges a decoded map in a fixed order (version, size, tile count, then tile by tile) and stops
 * at the first problem. The early checks carry the later ones: the size must be in range before
 * its extent is taken, and the tile count must match before tiles are indexed. Recounted and
 * stored totals come back in the same struct so that a caller can compare them; CheckMapFile does
 * not.
 */
#include "map/map_file_check.h"

#include "map/grid_geometry.h"

#include <array>
#include <cmath>
#include <string_view>

namespace veltrane::map {
namespace {

constexpr std::array<std::string_view, 11> kTerrains{
    "Plain", "Sea", "Seaside", "None", "Mountain", "Mountain1", "Mountain2",
    "Mountain3", "Mountain4", "Mountain5", "Mountain6"};
constexpr std::array<std::string_view, 4> kResources{"None", "Oil", "Iron", "Silicon"};

// Positions are float products; allow for a writer that rounded them differently.
constexpr float kPositionTolerance = 1e-3f;

// A NaN or infinite stored position fails this comparison and is reported as misplaced.
bool Near(float stored, float expected) { return std::fabs(stored - expected) <= kPositionTolerance; }

// Returns an empty text for a good tile. The index is both the id the tile must have and what
// selects its expected cell.
std::string TileProblem(const MapFileTile& tile, map::GridExtent extent, int index) {
    const std::string at = "tile " + std::to_string(index);
    if (tile.id != index) return at + " has id " + std::to_string(tile.id) + " (ids must run 0 to n-1 in order)";
    const map::Cell cell = map::DefaultTileCell(extent, index);
    // Compared exactly, unlike the positions: small whole numbers have exact float values, so
    // there is no rounding to allow for.
    if (tile.corX != float(cell.x) || tile.corY != float(cell.y)) {
        return at + " is not on its grid cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
    }
    const engine::Vec2 position = map::TilePosition(cell);
    if (!Near(tile.posX, position.x) || !Near(tile.posY, position.y)) return at + " is not at its cell's position";
    if (!IsKnownTerrain(tile.terrainType)) return at + " has the unknown terrain \"" + tile.terrainType + "\"";
    if (!IsKnownResource(tile.resourceType)) return at + " has the unknown resource \"" + tile.resourceType + "\"";
    return {};
}

}  // namespace

bool IsKnownTerrain(const std::string& terrain) {
    for (std::string_view known : kTerrains) {
        if (terrain == known) return true;
    }
    return false;
}

bool IsKnownResource(const std::string& resource) {
    for (std::string_view known : kResources) {
        if (resource == known) return true;
    }
    return false;
}

std::string CheckMapFile(const MapFile& map) {
    if (map.version != 1 && map.version != 2) return "version " + std::to_string(map.version) + " is not 1 or 2";
    if (!map::IsMapSize(map.size)) return "size " + std::to_string(map.size) + " is not 0 to 4";
    const map::GridExtent extent = map::ExtentOfSize(map.size);
    const int expected = extent.TileCount();
    if (int(map.tiles.size()) != expected) {
        return std::to_string(map.tiles.size()) + " tiles, but size " + std::to_string(map.size) + " has " +
               std::to_string(expected);
    }
    for (int i = 0; i < expected; ++i) {
        if (std::string problem = TileProblem(map.tiles[i], extent, i); !problem.empty()) return problem;
    }
    return {};
}

MapFileCounts RecountMapFile(const MapFile& map) {
    MapFileCounts counts;
    for (const MapFileTile& tile : map.tiles) {
        const std::string& t = tile.terrainType;
        // Mountain variants match by substring, so "Mountain3" counts as a mountain. Terrain
        // "None" adds to no count, so the terrain counts can sum to less than the number of tiles.
        if (t == "Sea" || t == "Seaside") ++counts.seaCount;
        else if (t == "Plain") ++counts.plantCount;
        else if (t.find("Mountain") != std::string::npos) ++counts.mountainCount;
        if (tile.resourceType == "Oil") ++counts.oilCount;
        else if (tile.resourceType == "Iron") ++counts.ironCount;
        else if (tile.resourceType == "Silicon") ++counts.siliconCount;
    }
    return counts;
}

MapFileCounts StoredCounts(const MapFile& map) {
    // Filled by position: the order must follow the fields of MapFileCounts, and a swap of two
    // would still compile.
    return {map.plantCount, map.mountainCount, map.seaCount, map.oilCount, map.ironCount, map.siliconCount};
}

}  // namespace veltrane::map
