#pragma once

#include "map/land_price_tool.h"
#include "startup/asset_files.h"
#include "startup/load_map_manager.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"
#include "state/game_data.h"
#include "state/new_city.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace veltrane::testing {

// A new city on System_Map1 as a player founds it: a city hall near the middle of the map, a wind
// farm, a water plant, a research lab and a primary and a middle school beside it, and 48 low-wealth
// zone tiles around them (homes most, shops, industry and offices), each set up as placing it does
// and already built (the construction cranes are not part of these runs). The scene build pushes
// the effects and the first passes give the tiles their reach.
inline state::GameData StarterTown(float gameSpeed = 5) {
    const std::optional<startup::Bytes> bytes = startup::ReadAssetResource(startup::SystemMapResource("System_Map1"));
    if (!bytes) throw std::runtime_error("System_Map1 is not among the assets");
    const startup::MapLoad load = startup::MapIOManager::LoadMapFile(*bytes, "System_Map1");
    if (!load.map) throw std::runtime_error(load.error);
    state::GameData city = *state::NewCityFromMap(*startup::MapDataFromFile(*load.map), 0, "Starter");
    city.GameSpeed = gameSpeed;
    state::MapData& map = *city.mapData;
    map.GeneraQuickData();

    // The plain tiles nearest the middle of the map, nearest first (ties by id).
    std::vector<state::TileData*> plain;
    float midX = 0, midY = 0;
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        midX += tile->CorX;
        midY += tile->CorY;
    }
    midX /= static_cast<float>(map.TileDataList->size());
    midY /= static_cast<float>(map.TileDataList->size());
    for (const state::Ref<state::TileData>& tile : *map.TileDataList) {
        if (tile->TerrainType == "Plain") plain.push_back(tile.get());
    }
    const auto distance = [&](const state::TileData* t) {
        return (t->CorX - midX) * (t->CorX - midX) + (t->CorY - midY) * (t->CorY - midY);
    };
    std::stable_sort(plain.begin(), plain.end(),
                     [&](const state::TileData* a, const state::TileData* b) { return distance(a) < distance(b); });

    const auto registered = [&](state::TileData& tile, std::string_view type) {
        tile.BlockType = type;
        tile.CreateDate = city.Date;
        city.ChangeBlockTypeRecordDict(type, tile.ID, true);
    };
    size_t next = 0;
    state::TileData& hall = *plain.at(next++);
    registered(hall, "Gov");
    hall.NowLevel = hall.MaxLevel = 1;
    hall.WealthLevel = "Low";
    map.HaveGov = true;
    for (const std::string_view type : {"WindPowerStation", "WaterPlant", "PrimarySchool", "MiddleSchool", "ResearchLab"}) {
        state::TileData& building = *plain.at(next++);
        registered(building, type);
        building.WealthLevel = "Low";
        building.NowLevel = tables::BlockStaticData::FindBigBuildingData(type).Int32("TrafficCost");
        building.MaxLevel = 1;
    }
    city.ResearchLabLevel = 1;
    city.PauseResearch = false;
    city.FirstBuildBlockTypeList->emplace_back("ResearchLab");

    constexpr std::array<std::string_view, 8> kZones{"Res", "Res", "Com", "Res", "Man", "Res", "Com", "Office"};
    for (size_t zone = 0; zone < 48; ++zone) {
        state::TileData& tile = *plain.at(next++);
        registered(tile, kZones[zone % kZones.size()]);
        tile.WealthLevel = "Low";
        tile.NowLevel = tile.MaxLevel = 1;
        tile.BlockLimit = tables::BlockStaticData::BlockLimitValue(tile, 0);
        tile.WealthLevelMAX = map::LandPriceTool::ReturnWealthLevelMAX(tile, city.Date);
        if (tile.BlockType == "Res") tile.Happiness = 0;
    }
    return city;
}

}  // namespace veltrane::testing
