#pragma once

#include "engine/log.h"

#include "startup/asset_files.h"
#include "startup/map_dictionary.h"
#include "state/map_data.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace veltrane::startup {

// The registries of every built-in and player map, filled once per run by the start-up loader
// and then by the map editor. Each map is in AllMapDataList and, for sizes 2, 3 and 4, in the
// list of its size, under its file name. The game's registries are a part of its game context.
class LoadMapManager {
public:
    MapDictionary AllMapDataList;
    MapDictionary MidMapDataList;    // size 2
    MapDictionary LargeMapDataList;  // size 3
    MapDictionary HugeMapDataList;   // size 4
    bool IsMapLoadComplete = false;

    // Reads a map file and registers it under `mapFileName`, the real name of the resource or
    // file it came from (never the name stored inside it, so that a player file cannot take the
    // place of a built-in map); the map's file name becomes that name. "System_Map9" is always a
    // size-2 map. A file that cannot be read or is no map of the game is skipped: the trace
    // names it and the reason, which is also returned ("" when the map was registered).
    std::string LoadMapdata(const std::string& mapFileName, std::span<const std::uint8_t> fileBytes,
                            const engine::EngineLog* log = nullptr);

    // Registers `map` under its file name, replacing an entry of that name.
    void AddMapData(MapTemplate map);
    // Removes the map of that file name from every registry.
    void DeleteMapData(std::string_view mapFileName);

    // Writes `map` as FOLDER/FILENAME.bytes and registers it, only once the file is written.
    // Returns "" on success, else the reason, for the editor to show; nothing is registered then.
    std::string SaveAndAddMapData(const std::string& fileName, MapTemplate map, const std::filesystem::path& folder);
    // The same for a map record (the editor's): the registry keeps what the file holds.
    std::string SaveAndAddMapData(const std::string& fileName, state::MapData& map, const std::filesystem::path& folder);

    void LoadFinish() { IsMapLoadComplete = true; }

    // The list of a size index (2, 3, 4), or none.
    MapDictionary* SizeList(int size);

private:
    void RemoveFromSizeLists(std::string_view mapFileName);
};

// Reads the built-in maps "SystemMaps/System_Map1", 2, 3 ... up to the first missing number,
// then every "Player_Map*.bytes" of the player map folder (created when missing) in order of
// name, one map per Step, and finally calls LoadFinish. An empty folder path reads no player
// maps. When the registries already hold maps it reads nothing and only calls LoadFinish. The
// maps it skips are told to `log` (the console without one).
class StartupMapLoader {
public:
    StartupMapLoader(LoadMapManager& maps, ResourceReader resources, std::filesystem::path playerMapFolder,
                     const engine::EngineLog* log = nullptr);

    // Reads the next map; false once all are read (a frame's worth of work each).
    bool Step();
    // Steps to the end.
    void Run();

private:
    enum class Phase { BuiltIn, ListPlayerMaps, PlayerMaps, Done };

    LoadMapManager& maps_;
    ResourceReader resources_;
    const engine::EngineLog* log_;
    std::filesystem::path playerMapFolder_;
    Phase phase_ = Phase::BuiltIn;
    int nextBuiltIn_ = 1;
    std::vector<std::filesystem::path> playerMaps_;
    std::size_t nextPlayerMap_ = 0;
};

// "System_Map{n}" and the resource it is read from.
std::string SystemMapName(int number);
std::string SystemMapResource(std::string_view mapFileName);

}  // namespace veltrane::startup
