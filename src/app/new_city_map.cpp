/*
 * Puts a new city on a named map and describes the map a city holds. Starting a city loads the
 * maps into a registry, finds the name there, and gives the city a separate copy whose counts and
 * quick data are then built.
 */
#include "new_city_map.h"

#include "command_registry.h"
#include "map_counts_json.h"
#include "startup/load_map_manager.h"
#include "startup/map_template.h"
#include "state/save_slots.h"

#include <cstdio>
#include <filesystem>

namespace veltrane::app {
void AddNewCityMapOptions(CLI::App& sub, CLI::Option_group& ground, NewCityMapOptions& options) {
    ground.add_option("--map", options.name, "A built-in map (System_Map1 ...) or a player map (Player_Map1 ...)");
    sub.add_option("--data-dir", options.dataDir, "The persistent data folder: its PlayerMapData holds player maps, its PlayerSaveData the slots");
}

std::optional<int> StartCityOnMap(const NewCityMapOptions& options, state::GameData& city) {
    startup::LoadMapManager maps;
    // Without a data folder the player path stays empty, rather than becoming a bare folder name
    // relative to the working directory.
    const std::filesystem::path players = options.dataDir.empty()
                                              ? std::filesystem::path()
                                              : std::filesystem::path(options.dataDir) / state::kPlayerMapFolderName;
    startup::StartupMapLoader(maps, startup::ReadAssetResource, players).Run();
    const startup::MapTemplate chosen = maps.AllMapDataList.Find(options.name);
    // The city is still untouched here, so a failed lookup leaves it as the caller passed it.
    if (!chosen) {
        std::fprintf(stderr, "veltrane new-city: there is no map %s%s\n", options.name.c_str(),
                     options.dataDir.empty() && options.name.starts_with("Player") ? " (player maps need --data-dir)"
                                                                                    : "");
        return kExitBadInput;
    }
    // The city works on its own copy; the template stays as the registry holds it.
    city.mapData = startup::MapDataFromFile(*chosen);
    // The size is taken from the copied map, which keeps the city's own size field in step with
    // its tiles.
    city.MapSize = city.mapData->Size;
    city.mapData->TileTypeCount();
    city.mapData->GeneraQuickData();
    return std::nullopt;
}

nlohmann::ordered_json MapCountsJson(const state::MapData& map) {
    // Converting to the map file form lets a city's map go through the same recount as a map file;
    // the count keys are then merged in beside the name and size.
    const map::MapFile file = startup::MapFileFromMapData(map);
    nlohmann::ordered_json json = {{"fileName", file.mapFileName}, {"size", file.size}};
    json.update(MapFileCountsJson(file));
    return json;
}

}  // namespace veltrane::app
