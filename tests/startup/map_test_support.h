#pragma once

#include "startup/map_file.h"
#include "startup/map_layout.h"
#include "startup/map_sizes.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace veltrane::startup::test {

// An all-sea map of `size` in the default layout, as a new map of the editor starts.
inline MapFile SeaMap(int size, std::string fileName = "") {
    MapFile map;
    map.size = size;
    map.mapId = 7;
    map.mapName = "Test Map";
    map.mapFileName = std::move(fileName);
    for (int id = 0; id < TileCountOfSize(size); ++id) {
        const LayoutCell cell = DefaultLayoutCell(size, id);
        map.tiles.push_back({id, "Sea", "None", cell.posX, cell.posY, float(cell.corX), float(cell.corY)});
    }
    map.seaCount = TileCountOfSize(size);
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

}  // namespace veltrane::startup::test
