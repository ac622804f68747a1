/*
 * Starts from valid sea maps, damages one thing at a time and expects CheckMapFile to say what is
 * wrong; an empty answer means that the map is accepted. RecountMapFile is tested apart from that:
 * it turns the terrain and resource names of the tiles into totals.
 */
#include "map/map_file_check.h"

#include "support/map_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace veltrane::map {
namespace {

TEST(MapFileCheck, DefaultLayoutOfEverySizeIsAMap) {
    for (int size = 0; size < 5; ++size) EXPECT_EQ(CheckMapFile(test::SeaMap(size)), "") << size;
}

TEST(MapFileCheck, DamagedMapsNameTheirFault) {
    // NaN makes every ordered comparison false, so a check that only asks whether a difference is
    // too large would let it through; the cell and the position each have a NaN case.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<void(MapFile&)> damage;
        const char* reason;
    };
    // Each reason is only a part of the message. Ids run up a column of 13 rows, so tiles 3 and 4
    // share a column and copying corY alone puts both on one cell.
    const Case cases[] = {
        {"version 3", [](MapFile& m) { m.version = 3; }, "version 3 is not 1 or 2"},
        {"version 0", [](MapFile& m) { m.version = 0; }, "version 0"},
        {"size 5", [](MapFile& m) { m.size = 5; }, "size 5 is not 0 to 4"},
        {"size -1", [](MapFile& m) { m.size = -1; }, "size -1"},
        {"size of another grid", [](MapFile& m) { m.size = 2; }, "715 tiles, but size 2 has 1207"},
        {"a tile missing", [](MapFile& m) { m.tiles.pop_back(); }, "714 tiles"},
        {"a tile too many", [](MapFile& m) { m.tiles.push_back(m.tiles.back()); }, "716 tiles"},
        {"ids swapped", [](MapFile& m) { std::swap(m.tiles[3].id, m.tiles[4].id); }, "tile 3 has id 4"},
        {"two tiles on one cell", [](MapFile& m) { m.tiles[4].corY = m.tiles[3].corY; }, "tile 4 is not on its grid cell"},
        {"off the grid", [](MapFile& m) { m.tiles[0].corX = -40; }, "tile 0 is not on its grid cell"},
        {"half a column", [](MapFile& m) { m.tiles[9].corX += 0.5f; }, "tile 9 is not on its grid cell"},
        {"column not a number", [nan](MapFile& m) { m.tiles[9].corX = nan; }, "tile 9 is not on its grid cell"},
        {"moved in the world", [](MapFile& m) { m.tiles[20].posX += 1; }, "tile 20 is not at its cell's position"},
        {"position not a number", [nan](MapFile& m) { m.tiles[20].posY = nan; }, "tile 20 is not at its cell's position"},
        {"unknown terrain", [](MapFile& m) { m.tiles[30].terrainType = "Lava"; }, "unknown terrain \"Lava\""},
        {"seventh mountain", [](MapFile& m) { m.tiles[30].terrainType = "Mountain7"; }, "unknown terrain"},
        {"unknown resource", [](MapFile& m) { m.tiles[31].resourceType = "Coal"; }, "unknown resource \"Coal\""},
        {"no resource", [](MapFile& m) { m.tiles[31].resourceType = ""; }, "unknown resource"},
    };
    for (const Case& c : cases) {
        // A fresh map for each case keeps the damage to one fault, so the reason cannot come from
        // an earlier case.
        MapFile map = test::SeaMap(0);
        c.damage(map);
        const std::string problem = CheckMapFile(map);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    }
}

TEST(MapFileCheck, RecountFoldsSeasideIntoSeaAndVariantsIntoMountain) {
    MapFile map = test::SeaMap(0);
    map.tiles[0].terrainType = "Seaside";
    map.tiles[1].terrainType = "Plain";
    map.tiles[2].terrainType = "Mountain1";
    map.tiles[3].terrainType = "Mountain6";
    map.tiles[4].terrainType = "None";
    map.tiles[1].resourceType = "Iron";
    map.tiles[5].resourceType = "Oil";
    map.tiles[2].resourceType = "Silicon";
    const MapFileCounts counts = RecountMapFile(map);
    // Five of the 715 sea tiles are changed, which leaves 710; the Seaside one counts as sea again
    // and makes 711. The None tile is in no terrain count.
    EXPECT_EQ(counts, (MapFileCounts{1, 2, 715 - 4, 1, 1, 1}));
}

}  // namespace
}  // namespace veltrane::map
