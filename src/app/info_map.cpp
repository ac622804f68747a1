#include "info_map.h"

#include "command_registry.h"
#include "startup/map_file_check.h"
#include "startup/map_io_manager.h"
#include "state/file_io.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace veltrane::app {
namespace {

using Json = nlohmann::ordered_json;
using startup::MapFile;
using startup::MapFileCounts;

bool NamedLikeAMap(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.starts_with("System_Map") || name.starts_with("Player_Map") || path.extension() == ".bytes";
}

Json CountsJson(const MapFileCounts& c) {
    return {{"PlantCount", c.plantCount},   {"MountainCount", c.mountainCount}, {"SeaCount", c.seaCount},
            {"OilCount", c.oilCount},       {"IronCount", c.ironCount},         {"SiliconCount", c.siliconCount}};
}

Json TallyJson(const MapFile& map, std::string startup::MapFileTile::*field, std::initializer_list<const char*> order) {
    Json tally = Json::object();
    for (const char* name : order) tally[name] = 0;
    for (const auto& tile : map.tiles) {
        Json& count = tally[tile.*field];
        count = count.is_null() ? 1 : count.get<int>() + 1;
    }
    for (auto it = tally.begin(); it != tally.end();) {
        it = it.value() == 0 ? tally.erase(it) : std::next(it);
    }
    return tally;
}

Json MapJson(const std::string& path, const MapFile& map) {
    const MapFileCounts recount = startup::RecountMapFile(map);
    return {{"kind", "map"},
            {"file", path},
            {"version", map.version},
            {"name", map.mapName},
            {"fileName", map.mapFileName},
            {"mapId", map.mapId},
            {"size", map.size},
            {"tiles", map.tiles.size()},
            {"counts", CountsJson(startup::StoredCounts(map))},
            {"recount", CountsJson(recount)},
            {"countsMatch", startup::StoredCounts(map) == recount},
            {"terrain", TallyJson(map, &startup::MapFileTile::terrainType,
                                  {"Plain", "Mountain1", "Mountain2", "Mountain3", "Mountain4", "Mountain5",
                                   "Mountain6", "Seaside", "Sea", "None"})},
            {"resource", TallyJson(map, &startup::MapFileTile::resourceType, {"None", "Oil", "Iron", "Silicon"})}};
}

// A float as its shortest decimal form (0.43 × 19 shows as 8.17, not 8.170000076293945).
double Shortest(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

Json TileJson(const std::string& path, const MapFile& map, const startup::MapFileTile& t) {
    return {{"kind", "map tile"},
            {"file", path},
            {"fileName", map.mapFileName},
            {"ID", t.id},
            {"TerrainType", t.terrainType},
            {"ResourceType", t.resourceType},
            {"PosX", Shortest(t.posX)},
            {"PosY", Shortest(t.posY)},
            {"CorX", Shortest(t.corX)},
            {"CorY", Shortest(t.corY)}};
}

}  // namespace

std::optional<int> DescribeMapFile(const std::string& path, std::optional<int> tile) {
    const bool named = NamedLikeAMap(path);
    const state::FileBytes file = state::ReadWholeFile(path, startup::MapIOManager::kMaxMapFileBytes);
    std::string problem = file.error;
    std::optional<MapFile> map;
    if (problem.empty()) {
        startup::MapLoad load =
            startup::MapIOManager::LoadMapFile(file.data.view(), std::filesystem::path(path).stem().string());
        problem = load.map ? startup::CheckMapFile(*load.map) : load.error;
        map = std::move(load.map);
    }
    if (!problem.empty()) {
        if (!named) return std::nullopt;
        std::fprintf(stderr, "veltrane info: %s: damaged map file: %s\n", path.c_str(), problem.c_str());
        return kExitBadInput;
    }
    if (!tile) {
        std::cout << MapJson(path, *map).dump(2) << '\n';
        return 0;
    }
    if (*tile < 0 || *tile >= int(map->tiles.size())) {
        std::fprintf(stderr, "veltrane info: %s has no tile %d (ids run 0 to %zu)\n", path.c_str(), *tile,
                     map->tiles.size() - 1);
        return 1;
    }
    std::cout << TileJson(path, *map, map->tiles[*tile]).dump(2) << '\n';
    return 0;
}

}  // namespace veltrane::app
