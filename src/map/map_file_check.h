#pragma once

#include "map/map_file.h"

#include <string>

namespace veltrane::map {

// Whether a decoded map file is a map the game can play on: version 1 or 2, a size index
// 0 to 4, exactly the tiles of that size's grid in the default layout (ids 0 to n-1, each on
// its own cell and at its cell's world position), and only terrain and resource names the game
// knows. Returns "" for a good map, else the first reason it is not.
std::string CheckMapFile(const MapFile& map);

bool IsKnownTerrain(const std::string& terrain);
bool IsKnownResource(const std::string& resource);

// The six counts a map file stores, recounted from its tiles: sea and seaside count as sea,
// every mountain variant as mountain.
struct MapFileCounts {
    int plantCount = 0;
    int mountainCount = 0;
    int seaCount = 0;
    int oilCount = 0;
    int ironCount = 0;
    int siliconCount = 0;

    bool operator==(const MapFileCounts&) const = default;
};

MapFileCounts RecountMapFile(const MapFile& map);
MapFileCounts StoredCounts(const MapFile& map);

}  // namespace veltrane::map
