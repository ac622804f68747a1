#pragma once

#include "map/map_file.h"
#include "map/grid_geometry.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace veltrane::map::test {

// An all-sea map of `size` in the default layout, as a new map of the editor starts.
inline MapFile SeaMap(int size, std::string fileName = "") {
    MapFile map;
    map.size = size;
    map.mapId = 7;
    map.mapName = "Test Map";
    map.mapFileName = std::move(fileName);
    const GridExtent extent = map::ExtentOfSize(size);
    for (int id = 0; id < extent.TileCount(); ++id) {
        const Cell cell = DefaultTileCell(extent, id);
        const engine::Vec2 position = TilePosition(cell);
        map.tiles.push_back({id, "Sea", "None", position.x, position.y, float(cell.x), float(cell.y)});
    }
    map.seaCount = extent.TileCount();
    return map;
}

// A fresh, empty folder for one test under the build's scratch space.
inline std::filesystem::path ScratchFolder(const std::string& name) {
    const char* binary = std::getenv("VELTRANE_BINARY_DIR");
    std::filesystem::path folder = std::filesystem::path(binary ? binary : std::filesystem::temp_directory_path().string()) /
                                   "test-scratch" / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace veltrane::map::test
