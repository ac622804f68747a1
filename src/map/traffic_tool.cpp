/*
 * Works out a tile's traffic figures from its type, levels and technologies and from the building
 * tables, keeping no state between calls. Most functions just return a number; CalTrafficNeed
 * stores its result in the tile, and HowMuchTiles_CanReachThisTile adds tiles to the city's
 * waiting list for a later check.
 */
#include "map/traffic_tool.h"

#include "map/block_tool.h"
#include "state/text_lists.h"
#include "tables/block_static_data.h"

#include <algorithm>

namespace veltrane::map {
namespace {

using tables::BlockStaticData;

bool IsCatalogueBuilding(const state::TileData& tile) {
    return !tile.BlockType.IsNull() && BlockStaticData::IsCatalogueBuilding(tile.BlockType.view());
}

// Callers test IsCatalogueBuilding first, so the type is set and listed before its data is looked
// up.
float CatalogueTrafficCost(const state::TileData& tile) {
    return static_cast<float>(BlockStaticData::FindBigBuildingData(tile.BlockType.view()).Int32("TrafficCost"));
}

}  // namespace

float TrafficTool::GetBaseTrafficCost(int32_t NowLevel) {
    switch (NowLevel) {
        case 2: return TrafficTime2;
        case 3: return TrafficTime3;
        case 4: return TrafficTime4;
        default: return TrafficTime1;
    }
}

float TrafficTool::CalTrafficCostMethod(const state::TileData& Tile, bool IsNextLevel, bool LocakMaxLevel) {
    // Each later assignment overrides the one before: the maximum level beats IsNextLevel, and a
    // catalogue building's cost beats both.
    float cost = GetBaseTrafficCost(IsNextLevel ? Tile.NowLevel + 1 : Tile.NowLevel);
    if (LocakMaxLevel) cost = Tile.MaxLevel == 4 ? TrafficTime4 : Tile.MaxLevel == 3 ? TrafficTime3 : TrafficTime1;
    if (IsCatalogueBuilding(Tile)) cost = CatalogueTrafficCost(Tile);
    const float reduction =
        state::ListHolds(Tile.GuihuaSpecialEffectList, "ScienceTransport") && Tile.BlockType == "Man" ? 1.0f : 0.0f;
    // The reduction cannot push a step below 1: a cost of 3 becomes 2, while a cost of 1 would
    // become 0 and is returned as 1.
    if (cost - reduction < 1 || Tile.SkipCheck()) return 1;
    return cost - reduction;
}

float TrafficTool::GetTileCostEffect(const state::TileData& Tile) {
    if (IsCatalogueBuilding(Tile)) return CatalogueTrafficCost(Tile);
    return BlockStaticData::BlockProgressValue(Tile) < 1 ? 0.0f : static_cast<float>(Tile.MaxLevel);
}

void TrafficTool::CalTrafficNeed(state::TileData& Tile, const CityMap& map, const EffectRangeIDData& ranges) {
    float sum = 0;
    // Without a range table, or without a row for this tile, the sum stays 0 and so does the need.
    // Otherwise a sum of 6 gives 0, 7 gives 7 and 34 gives 30.
    if (ranges.Table() && ranges.Table()->Holds(Tile.ID, 1)) {
        for (const int32_t id : ranges.ReturnGivenIDRangeID(Tile.ID, 1)) {
            if (const state::TileData* other = map.TileById(id)) sum += GetTileCostEffect(*other);
        }
    }
    Tile.TrafficNeed = sum < 7 ? 0.0f : std::min(sum, 30.0f);
}

void TrafficTool::HowMuchTiles_CanReachThisTile(const state::TileData& Tile, const CityMap& map, ReachSets& reach,
                                                state::GameData& city) {
    const std::optional<size_t> index = map.IndexOfId(Tile.ID);
    if (!index) return;
    const std::span<const uint32_t> around = map.Neighbours(*index);
    // Reach is held per starting tile, so finding who reaches a place means asking every tile.
    // Testing the neighbours also catches tiles whose reach stops just short of this one.
    for (size_t b = 0; b < map.TileCount(); ++b) {
        if (std::ranges::any_of(around, [&](uint32_t n) { return reach.HoldsIndex(b, n); })) {
            AddWaitForCheckTile(city, map.Tile(b));
        }
    }
}

float TrafficTool::GetCargoTrafficTime(const state::TileData& Tile, const ResearchEffect& research) {
    if (state::ListHolds(Tile.HaveTech, "BigCart")) {
        // Calling an empty std::function throws, so a missing one counts as 0. A research value of
        // 1 gives -4 - 1 = -5.
        return LogisticsStationTrafficTime - (research ? research("BigCart") : 0.0f);
    }
    return LogisticsStationTrafficTime;
}

float TrafficTool::GetShowTrafficPoints(const state::TileData& Tile) {
    return Tile.BlockType == "LogisTransSta" ? BaseTrafficPoints + 1 : BaseTrafficPoints;
}

}  // namespace veltrane::map
