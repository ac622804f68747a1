/*
 * Turns the bytes of a map file into a JSON description, of the whole map or of one tile. A
 * request passes a size limit, the loader and the map check before anything is described. A
 * failure there counts as damage only if the file is named like a map; otherwise the file is
 * passed over as another kind. The tile and ring options are judged last, so a broken map is
 * reported as broken whatever options came with it.
 */
#include "file_describer.h"
#include "map_counts_json.h"
#include "map/map_file_check.h"
#include "startup/map_io_manager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace veltrane::app {
namespace {

using Json = nlohmann::ordered_json;
using map::MapFile;

// Counts the tiles by one text field, chosen by member pointer. Names in the given order come
// first, others follow as they are met, and zero counts are dropped: order None, Oil, Iron with
// tiles Iron, None, Iron gives None 1, Iron 2.
Json TallyJson(const map::MapFile& map, std::string map::MapFileTile::*field, std::initializer_list<const char*> order) {
    Json tally = Json::object();
    for (const char* name : order) tally[name] = 0;
    for (const auto& tile : map.tiles) {
        // A name outside the order is created here as null, so its first tile must set 1 rather
        // than read a number.
        Json& count = tally[tile.*field];
        count = count.is_null() ? 1 : count.get<int>() + 1;
    }
    for (auto it = tally.begin(); it != tally.end();) {
        // Erasing returns the next element, so the loop advances by itself only when the entry is
        // kept.
        it = it.value() == 0 ? tally.erase(it) : std::next(it);
    }
    return tally;
}

Json MapJson(const std::string& path, const map::MapFile& map) {
    Json json = {{"kind", "map"},
            {"file", path},
            {"version", map.version},
            {"name", map.mapName},
            {"fileName", map.mapFileName},
            {"mapId", map.mapId},
            {"size", map.size},
            {"tiles", map.tiles.size()}};
    json.update(MapFileCountsJson(map));
    json["terrain"] =  TallyJson(map, &map::MapFileTile::terrainType,
                                {"Plain", "Mountain1", "Mountain2", "Mountain3", "Mountain4", "Mountain5", "Mountain6",
                                 "Seaside", "Sea", "None"});
    json["resource"] = TallyJson(map, &map::MapFileTile::resourceType, {"None", "Oil", "Iron", "Silicon"});
    return json;
}

// A float as its shortest decimal form (0.43 × 19 shows as 8.17, not 8.170000076293945).
double Shortest(float value) {
    char text[32];
    // to_chars writes no terminator but strtod needs one; the range given above stops a byte short
    // to leave room.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

Json TileJson(const std::string& path, const map::MapFile& map, const map::MapFileTile& t) {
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

// A map file: named like one, or reading as one. With --tile, that tile's fields instead of the map's.
FileDescription DescribeMapFile(const DescribeRequest& request) {
    const bool named = request.named;
    const std::string path = request.path.string();
    if (request.bytes.size() > startup::MapIOManager::kMaxMapFileBytes) {
        return named ? FileDescription::Damaged("larger than any map") : FileDescription::NotMine();
    }
    startup::MapLoad load = startup::MapIOManager::LoadMapFile(request.bytes, request.path.stem().string());
    const std::string problem = load.map ? map::CheckMapFile(*load.map) : load.error;
    if (!problem.empty()) return named ? FileDescription::Damaged(problem) : FileDescription::NotMine();
    const map::MapFile& map = *load.map;
    if (request.ring) return FileDescription::Refused("--ring is for range tables; a map takes --tile alone");
    if (!request.tile) return FileDescription::Described(MapJson(path, map));
    // The id indexes the tile list directly below: with 100 tiles, 0 to 99 pass, while -1 and 100
    // are refused.
    if (*request.tile < 0 || *request.tile >= int(map.tiles.size())) {
        return FileDescription::Refused("no tile " + std::to_string(*request.tile) + " (ids run 0 to " +
                                        std::to_string(map.tiles.size() - 1) + ")");
    }
    return FileDescription::Described(TileJson(path, map, map.tiles[*request.tile]));
}

}  // namespace veltrane::app
