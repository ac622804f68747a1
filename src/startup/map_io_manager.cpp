/*
 * Turns map files into map::MapFile values and back. A load reads the file and hands its bytes to
 * the decoding overload; a save of a map record goes through MapFileFromMapData to the MapFile
 * overload, which checks the name, then the map, and writes. Failures come back as text, in
 * MapLoad::error or as the string a save returns.
 */
#include "startup/map_io_manager.h"

#include "engine/files.h"
#include "engine/log.h"
#include "game/file_io.h"
#include "map/map_file_check.h"
#include "startup/map_template.h"

namespace veltrane::startup {

MapLoad MapIOManager::LoadMapFile(std::span<const std::uint8_t> data, std::string_view mapFileName) {
    map::MapFileDecoding decoded = map::DecodeMapFile(data);
    if (!decoded.map) return {std::nullopt, std::move(decoded.error)};
    if (decoded.map->mapFileName.empty()) decoded.map->mapFileName = mapFileName;
    return {std::move(decoded.map), {}};
}

MapLoad MapIOManager::LoadMapFile(const std::filesystem::path& path, const engine::EngineLog* log) {
    const game::FileBytes file = game::ReadWholeFile(path.string(), kMaxMapFileBytes);
    if (file.fault == engine::FileFault::Missing) {
        engine::LineTo(log, "地图文件不存在：" + path.string());
        return {std::nullopt, "no such file"};
    }
    if (!file.error.empty()) return {std::nullopt, file.error};
    // The stem undoes MapFileOnDisk: "Player_Map7.bytes" gives "Player_Map7", and "System_Map3",
    // without an extension, stays whole.
    return LoadMapFile(file.data.view(), path.stem().string());
}

std::string MapIOManager::MapFileOnDisk(std::string_view fileName) {
    const std::string name(fileName);
    return name.starts_with("System_Map") ? name : name + ".bytes";
}

std::string MapIOManager::SaveMapFile(std::string_view fileName, map::MapFile& map, const std::filesystem::path& folder) {
    if (!engine::IsPlainFileName(fileName)) {
        std::string error = "\"";
        error += fileName;
        return error + "\" is not a map file name";
    }
    // Filled before the check and the encoding, so both work on "None". It stays in the caller's
    // map even when the save then fails.
    for (map::MapFileTile& tile : map.tiles) {
        if (tile.resourceType.empty()) tile.resourceType = "None";
    }
    if (std::string problem = map::CheckMapFile(map); !problem.empty()) return "the map is damaged: " + problem;
    return game::WriteFileAtomically((folder / MapFileOnDisk(fileName)).string(), map::EncodeMapFile(map));
}

std::string MapIOManager::SaveMapFile(std::string_view fileName, state::MapData& map,
                                      const std::filesystem::path& folder) {
    // Done on the record itself, because the MapFile below is a copy and the other overload's
    // filling would not reach the record.
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        if (tile && tile->ResourceType.empty()) tile->ResourceType = "None";
    }
    map::MapFile file = MapFileFromMapData(map);
    return SaveMapFile(fileName, file, folder);
}

}  // namespace veltrane::startup
