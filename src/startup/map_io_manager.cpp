#include "startup/map_io_manager.h"

#include "engine/log.h"
#include "startup/asset_files.h"
#include "startup/atomic_file.h"
#include "startup/map_file_check.h"

namespace veltrane::startup {

MapLoad MapIOManager::LoadMapFile(std::span<const std::uint8_t> data, std::string_view mapFileName) {
    MapFileDecoding decoded = DecodeMapFile(data);
    if (!decoded.map) return {std::nullopt, std::move(decoded.error)};
    if (decoded.map->mapFileName.empty()) decoded.map->mapFileName = mapFileName;
    return {std::move(decoded.map), {}};
}

MapLoad MapIOManager::LoadMapFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        engine::LogLine("地图文件不存在：" + path.string());
        return {std::nullopt, "no such file"};
    }
    FileBytes file = ReadFileBytes(path, kMaxMapFileBytes);
    if (!file.bytes) return {std::nullopt, std::move(file.error)};
    return LoadMapFile(*file.bytes, path.stem().string());
}

std::string MapIOManager::SaveMapFile(std::string_view fileName, MapFile& map, const std::filesystem::path& folder) {
    if (fileName.empty() || fileName.find('/') != std::string_view::npos || fileName == "." || fileName == "..") {
        std::string error = "\"";
        error += fileName;
        return error + "\" is not a map file name";
    }
    for (MapFileTile& tile : map.tiles) {
        if (tile.resourceType.empty()) tile.resourceType = "None";
    }
    if (std::string problem = CheckMapFile(map); !problem.empty()) return "the map is damaged: " + problem;
    return WriteFileAtomically(folder / (std::string(fileName) + ".bytes"), EncodeMapFile(map));
}

}  // namespace veltrane::startup
