/*
 * Copies a map field by field between the stored form, map::MapFile, and the shared record,
 * state::MapData. Both directions take the counts as they stand and recount nothing, so whoever
 * changes tiles must bring the counts up to date before a save. A field added to one direction
 * needs its twin in the other, or it is lost on a save and reload.
 */
#include "startup/map_template.h"

namespace veltrane::startup {

state::Ref<state::MapData> MapDataFromFile(const map::MapFile& file) {
    auto map = std::make_shared<state::MapData>();
    auto& tiles = *map->TileDataList;
    tiles.reserve(file.tiles.size());
    for (const map::MapFileTile& stored : file.tiles) {
        auto tile = std::make_shared<state::TileData>();
        tile->ID = stored.id;
        tile->TerrainType = stored.terrainType;
        tile->ResourceType = stored.resourceType;
        tile->PosX = stored.posX;
        tile->PosY = stored.posY;
        tile->CorX = stored.corX;
        tile->CorY = stored.corY;
        tiles.push_back(std::move(tile));
    }
    map->MapID = file.mapId;
    map->MapName = file.mapName;
    map->MapFileName = file.mapFileName;
    map->Size = file.size;
    map->PlantCount = file.plantCount;
    map->MountainCount = file.mountainCount;
    map->SeaCount = file.seaCount;
    map->OilCount = file.oilCount;
    map->IronCount = file.ironCount;
    map->SiliconCount = file.siliconCount;
    return map;
}

map::MapFile MapFileFromMapData(const state::MapData& map) {
    map::MapFile file;
    // A missing tile leaves the list short, so the map fails the check and is not written.
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        if (!tile) continue;
        // The values are matched by position, so they must follow the field order of
        // map::MapFileTile; two neighbours of the same type could be swapped without a compile
        // error.
        file.tiles.push_back({tile->ID, tile->TerrainType.str(), tile->ResourceType.str(), tile->PosX, tile->PosY,
                              tile->CorX, tile->CorY});
    }
    file.mapId = map.MapID;
    file.mapName = map.MapName.str();
    file.mapFileName = map.MapFileName.str();
    file.size = map.Size;
    file.plantCount = map.PlantCount;
    file.mountainCount = map.MountainCount;
    file.seaCount = map.SeaCount;
    file.oilCount = map.OilCount;
    file.ironCount = map.IronCount;
    file.siliconCount = map.SiliconCount;
    return file;
}

}  // namespace veltrane::startup
