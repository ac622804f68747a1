/*
 * Checks the nine built-in maps as content: that they load and are valid, that the listed
 * buildings have somewhere to stand, and that the landscape has the features the game wants.
 * SystemMap reads one map from the assets, and Grid adds a neighbour list worked out from world
 * positions. The tests then ask Grid about adjacent tiles, tiles within a number of steps and
 * connected groups of land or water. Tile numbers here are positions in map.tiles throughout.
 */
#include "engine/resources.h"
#include "startup/load_map_manager.h"
#include "map/map_file_check.h"
#include "startup/map_io_manager.h"

#include "support/map_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace veltrane::startup {
namespace {

// The built-in maps as the build wrote them into its assets folder.
map::MapFile SystemMap(int number) {
    // ADD_FAILURE marks the test as failed but does not end it, and a fatal assertion is not
    // possible in a function that returns a value. A missing or unreadable map therefore comes
    // back as an empty MapFile, and callers must cope with having no tiles.
    const std::string name = SystemMapName(number);
    std::optional<Bytes> bytes = ReadAssetResource(SystemMapResource(name));
    if (!bytes) ADD_FAILURE() << name << " is not in " << engine::DefaultAssetsFolder();
    MapLoad load = MapIOManager::LoadMapFile(bytes ? *bytes : Bytes{}, name);
    if (!load.map) ADD_FAILURE() << name << ": " << load.error;
    return load.map ? *load.map : map::MapFile{};
}

// Neighbours of a cell on the staggered grid, worked out from the world positions: every tile
// whose centre lies within 1.0.
std::vector<std::vector<int>> Neighbours(const map::MapFile& map) {
    // Compares squared distances, so no root is needed. The inner loop starts at a + 1, which
    // visits a pair once and enters it on both sides: the lists are symmetric and no tile is its
    // own neighbour. The work grows with the square of the tile count, about 728,000 pairs for
    // 1207 tiles, so build it once per map.
    std::vector<std::vector<int>> around(map.tiles.size());
    for (std::size_t a = 0; a < map.tiles.size(); ++a) {
        for (std::size_t b = a + 1; b < map.tiles.size(); ++b) {
            const float dx = map.tiles[a].posX - map.tiles[b].posX;
            const float dy = map.tiles[a].posY - map.tiles[b].posY;
            if (dx * dx + dy * dy <= 1.0f) {
                around[a].push_back(int(b));
                around[b].push_back(int(a));
            }
        }
    }
    return around;
}

bool IsMountain(const map::MapFileTile& t) { return t.terrainType.starts_with("Mountain"); }
// Seaside counts as water here, so a shore tile belongs to the sea's group and not to the land's.
bool IsWater(const map::MapFileTile& t) { return t.terrainType == "Sea" || t.terrainType == "Seaside"; }

struct Grid {
    // A reference, so the map must outlive the grid. It also has to stay declared before around,
    // whose initializer reads it.
    const map::MapFile& map;
    std::vector<std::vector<int>> around = Neighbours(map);

    bool Beside(int id, const std::function<bool(const map::MapFileTile&)>& test) const {
        for (int other : around[id]) {
            if (test(map.tiles[other])) return true;
        }
        return false;
    }
    // A breadth-first walk in which found is both the result and the queue. The start tile is
    // included, so 0 steps gives just that tile; away from the edge, 3 steps give 1 + 6 + 12 + 18
    // = 37.
    std::vector<int> Within(int id, int steps) const {
        std::vector<int> found{id};
        std::vector<int> distance(map.tiles.size(), -1);
        distance[id] = 0;
        // Walks by index because found grows inside the loop, and push_back may invalidate
        // iterators.
        for (std::size_t at = 0; at < found.size(); ++at) {
            if (distance[found[at]] == steps) continue;
            for (int next : around[found[at]]) {
                // A distance of -1 means not reached yet. Setting it when a tile is queued keeps
                // the tile from being added twice.
                if (distance[next] < 0) {
                    distance[next] = distance[found[at]] + 1;
                    found.push_back(next);
                }
            }
        }
        return found;
    }
    // Connected groups of land (or of water) and whether each touches the map's edge.
    std::vector<std::pair<int, bool>> Groups(bool water) const {
        std::vector<std::pair<int, bool>> groups;
        std::vector<bool> seen(map.tiles.size(), false);
        for (std::size_t start = 0; start < map.tiles.size(); ++start) {
            // Starts a group only from a tile of the wanted kind that no earlier group has taken,
            // so the groups do not overlap.
            if (seen[start] || IsWater(map.tiles[start]) != water) continue;
            std::vector<int> group{int(start)};
            seen[start] = true;
            bool edge = false;
            for (std::size_t at = 0; at < group.size(); ++at) {
                // An inner tile has six neighbours on this grid, so fewer than six means the tile
                // is on the map's edge. One such tile marks the whole group.
                edge |= around[group[at]].size() < 6;
                for (int next : around[group[at]]) {
                    if (!seen[next] && IsWater(map.tiles[next]) == water) {
                        seen[next] = true;
                        group.push_back(next);
                    }
                }
            }
            groups.emplace_back(int(group.size()), edge);
        }
        return groups;
    }
};

TEST(SystemMaps, NineMapsOfSizesTwoThreeAndFourAreValid) {
    // The leading 0 is padding, so that sizes[n] belongs to map n.
    const int sizes[] = {0, 2, 2, 3, 3, 3, 4, 4, 4, 2};
    for (int n = 1; n <= 9; ++n) {
        const map::MapFile map = SystemMap(n);
        EXPECT_EQ(map::CheckMapFile(map), "") << n;
        EXPECT_EQ(map.version, 2) << n;
        EXPECT_EQ(map.size, sizes[n]) << n;
        EXPECT_EQ(int(map.tiles.size()), map::ExtentOfSize(sizes[n]).TileCount()) << n;
        EXPECT_EQ(map.mapId, n);
        EXPECT_EQ(map.mapFileName, SystemMapName(n));
        EXPECT_EQ(map.mapName, SystemMapName(n) + "_Name");
        EXPECT_EQ(map::StoredCounts(map), map::RecountMapFile(map)) << n;
    }
    // There must be no tenth map, which pins the number at nine from above as well.
    EXPECT_FALSE(ReadAssetResource(SystemMapResource(SystemMapName(10))));
}

TEST(SystemMaps, EveryBuildingHasASiteOnEveryMap) {
    using Need = std::function<bool(const Grid&, int)>;
    auto plain = [](const Grid& g, int id) { return g.map.tiles[id].terrainType == "Plain"; };
    auto resource = [](const Grid& g, int id, const char* r) { return g.map.tiles[id].resourceType == r; };
    // Each need states only what the ground must offer at one tile. The lambdas capture plain and
    // resource by reference, so the table must not leave this test.
    const std::pair<const char*, Need> buildings[] = {
        {"city hall, zones and plain buildings", plain},
        {"FishingPier", [&](const Grid& g, int id) {
             return plain(g, id) && g.Beside(id, [](const map::MapFileTile& t) { return t.terrainType == "Seaside"; });
         }},
        {"Sawmill", [&](const Grid& g, int id) { return plain(g, id) && g.Beside(id, IsMountain); }},
        {"IronMine", [&](const Grid& g, int id) { return plain(g, id) && resource(g, id, "Iron"); }},
        {"SiliconMine", [&](const Grid& g, int id) { return plain(g, id) && resource(g, id, "Silicon"); }},
        {"OilWell", [&](const Grid& g, int id) {
             return (plain(g, id) || IsWater(g.map.tiles[id])) && resource(g, id, "Oil");
         }},
        {"Tunnel", [](const Grid& g, int id) { return IsMountain(g.map.tiles[id]); }},
        {"Buoy", [](const Grid& g, int id) { return g.map.tiles[id].terrainType == "Sea"; }},
        {"Matou", [](const Grid& g, int id) { return g.map.tiles[id].terrainType == "Seaside"; }},
    };
    for (int n = 1; n <= 9; ++n) {
        const map::MapFile map = SystemMap(n);
        const Grid grid{map};
        for (const auto& [building, need] : buildings) {
            bool found = false;
            // Stops at the first tile that fits, since one site is enough. On an empty map the
            // loop never runs and the building is reported as having no site.
            for (int id = 0; id < int(map.tiles.size()) && !found; ++id) found = need(grid, id);
            EXPECT_TRUE(found) << building << " has no site on " << SystemMapName(n);
        }
    }
}

TEST(SystemMaps, MapsHaveIslandsWaterInlandAndEveryMountainVariant) {
    for (int n = 1; n <= 9; ++n) {
        const map::MapFile map = SystemMap(n);
        const Grid grid{map};
        EXPECT_GE(grid.Groups(false).size(), 2u) << SystemMapName(n) << " has no island";
        int lakes = 0;
        // Water that does not touch the map's edge is a lake; the open sea reaches the edge and
        // adds 0.
        for (const auto& [tiles, edge] : grid.Groups(true)) lakes += edge ? 0 : 1;
        int channel = 0;  // river water: land on both banks
        for (int id = 0; id < int(map.tiles.size()); ++id) {
            int land = 0;
            for (int other : grid.around[id]) land += IsWater(map.tiles[other]) ? 0 : 1;
            // At least four land neighbours make a water tile narrow enough to count as river.
            // Three such tiles are enough when the map has no lake.
            if (IsWater(map.tiles[id]) && land >= 4) ++channel;
        }
        EXPECT_TRUE(lakes > 0 || channel >= 3) << SystemMapName(n) << " has neither river nor lake";
        std::set<std::string> variants;
        for (const map::MapFileTile& tile : map.tiles) {
            if (IsMountain(tile)) variants.insert(tile.terrainType);
        }
        EXPECT_EQ(variants.size(), 6u) << SystemMapName(n);
    }
}

TEST(SystemMaps, TutorialCityHallSiteHasWhatTheTutorialAsksFor) {
    const map::MapFile map = SystemMap(1);
    // Has to hold before tile 927 is read below.
    ASSERT_EQ(map.tiles.size(), 1207u);
    const Grid grid{map};
    const map::MapFileTile& site = map.tiles[927];
    EXPECT_EQ(site.corX, 19);
    EXPECT_EQ(site.corY, 1);
    EXPECT_EQ(site.terrainType, "Plain");
    EXPECT_EQ(site.resourceType, "None");

    // The city hall's reach (3 steps) is all free plain land: farms, a trade centre, schools.
    int freePlain = 0;
    for (int id : grid.Within(927, 3)) {
        freePlain += map.tiles[id].terrainType == "Plain" && map.tiles[id].resourceType == "None";
    }
    // 37 is the full count for 3 steps, so one tile that is not free plain, or a site too near the
    // edge, fails the check.
    EXPECT_EQ(freePlain, 37);
    // Iron ore a short walk away for the iron-mine step.
    int iron = 0;
    for (int id : grid.Within(927, 6)) {
        iron += map.tiles[id].terrainType == "Plain" && map.tiles[id].resourceType == "Iron";
    }
    EXPECT_GE(iron, 2);
}

}  // namespace
}  // namespace veltrane::startup
