#pragma once

#include "map/city_map.h"
#include "map/effect_range_id_data.h"
#include "map/reach_sets.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace veltrane::map {

// A tile's traffic: its step cost in the reach expansion, the load it and its neighbours put on
// it, and the recheck of reach after a facility change.
struct TrafficTool {
    static constexpr float BaseTrafficPoints = 5;
    static constexpr float BaseSeaTrafficPoints = 6;
    static constexpr float TrafficTime1 = 1;
    static constexpr float TrafficTime2 = 1;
    static constexpr float TrafficTime3 = 2;
    static constexpr float TrafficTime4 = 3;
    static constexpr float LogisticsStationTrafficTime = -4;

    // The cost of a density level: 1, 1, 2, 3 for levels 1 to 4, 1 for any other.
    static float GetBaseTrafficCost(int32_t NowLevel);
    // A tile's step cost: by its density level (the next one with IsNextLevel, or its maximum
    // level with LocakMaxLevel), a catalogue building's own "TrafficCost", one less for an
    // industrial tile under "ScienceTransport", never below 1; always 1 when closed or planned.
    static float CalTrafficCostMethod(const state::TileData& Tile, bool IsNextLevel, bool LocakMaxLevel);
    // The load a tile causes: a building's "TrafficCost"; a zone's maximum level once it holds
    // anything; 0 otherwise.
    static float GetTileCostEffect(const state::TileData& Tile);
    // TrafficNeed: the loads of the tile and its ring-1 neighbours summed, 0 below 7, at most 30.
    static void CalTrafficNeed(state::TileData& Tile, const CityMap& map, const EffectRangeIDData& ranges);
    // Queues every tile whose reach holds a neighbour of the tile.
    static void HowMuchTiles_CanReachThisTile(const state::TileData& Tile, const CityMap& map, ReachSets& reach,
                                              state::GameData& city);

    // What the research of a name does (ResearchManager.ResearchEffect); 0 when there is none.
    using ResearchEffect = std::function<float(std::string_view name)>;
    // The cargo time of a logistics station: -4, less the "BigCart" research with that technology.
    static float GetCargoTrafficTime(const state::TileData& Tile, const ResearchEffect& research);
    // The traffic points shown for a tile: 5, or 6 for a logistics station.
    static float GetShowTrafficPoints(const state::TileData& Tile);
};

}  // namespace veltrane::map
