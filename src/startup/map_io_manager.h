#pragma once

#include "engine/log.h"

#include "map/map_file.h"
#include "state/map_data.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veltrane::startup {

struct MapLoad {
    std::optional<map::MapFile> map;
    std::string error;  // why there is no map
};

// The one reader and writer of map files.
class MapIOManager {
public:
    // No map file of the game comes near this; anything larger is refused unread.
    static constexpr std::size_t kMaxMapFileBytes = std::size_t{4} << 20;

    // Decodes a map file. A stored file name that is empty becomes `mapFileName`. The tiles are
    // not checked against the grid here; the start-up loader does that (CheckMapFile).
    static MapLoad LoadMapFile(std::span<const std::uint8_t> data, std::string_view mapFileName);

    // Reads the file at `path` and decodes it under its name without extension; a missing file
    // writes the trace "地图文件不存在：" and the path to `log` (the console without one).
    static MapLoad LoadMapFile(const std::filesystem::path& path, const engine::EngineLog* log = nullptr);

    // The file of a map in its folder: a player map's FILENAME.bytes, a built-in map's resource
    // FILENAME ("System_Map3") as it is.
    static std::string MapFileOnDisk(std::string_view fileName);

    // Writes `map` as FOLDER/MapFileOnDisk(FILENAME), replacing the whole file atomically. A tile without
    // a resource gets "None", in the map too. A map the loader would refuse is not written.
    // Returns "" on success, else the reason the file was not written (the old file stays).
    static std::string SaveMapFile(std::string_view fileName, map::MapFile& map, const std::filesystem::path& folder);
    // The same for a map record, such as the editor's.
    static std::string SaveMapFile(std::string_view fileName, state::MapData& map, const std::filesystem::path& folder);
};

}  // namespace veltrane::startup
