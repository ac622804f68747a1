#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/record_members.h"
#include "state/tile_data.h"
#include "state/value_kinds.h"

namespace veltrane::state {

#define VELTRANE_MAP_DATA_MEMBERS(M)                       \
    M(List<Ref<TileData>>, TileDataList)                   \
    M((Map<int32_t, float>), TileLandPriceDic)             \
    M(List<Ref<TileData>>, LandPrice_SortedTiles)          \
    M(int32_t, MapID, 0)                                   \
    M(Text, MapName, "New Map")                            \
    M(Text, MapFileName, "New Map File Name")              \
    M(int32_t, Size, 0)                                    \
    M((Map<std::string, int32_t>), Cor_To_IDList)          \
    M((Map<std::string, Ref<TileData>>), Cor_To_TileData)  \
    M((Map<int32_t, Ref<TileData>>), ID_To_TileData)       \
    M(int32_t, HaveBuildTileCount, 0)                      \
    M(int32_t, UnSeaCount, 0)                              \
    M(int32_t, PlantCount, 0)                              \
    M(int32_t, LakeCount, 0)                               \
    M(int32_t, MountainCount, 0)                           \
    M(int32_t, HillsCount, 0)                              \
    M(int32_t, SeasideCount, 0)                            \
    M(int32_t, DesertCount, 0)                             \
    M(int32_t, SeaCount, 0)                                \
    M(int32_t, OilCount, 0)                                \
    M(int32_t, IronCount, 0)                               \
    M(int32_t, SiliconCount, 0)                            \
    M(float, LandArea, 0.0f)                               \
    M(float, SeaArea, 0.0f)                                \
    M(float, CanBuildArea, 0.0f)                           \
    M(List<Text>, HaveFacilities)                          \
    M((Map<int32_t, List<Text>>), CorToBuildingEffectList) \
    M(float, Population, 0.0f)                             \
    M(float, LowPopulation, 0.0f)                          \
    M(float, LowWorkPopulation, 0.0f)                      \
    M(float, MidPopulation, 0.0f)                          \
    M(float, MidWorkPopulation, 0.0f)                      \
    M(float, HighPopulation, 0.0f)                         \
    M(float, HighWorkPopulation, 0.0f)                     \
    M(float, TotalWorkPopulation, 0.0f)                    \
    M(bool, IsBuildingGov, false)                          \
    M(bool, HaveGov, false)                                \
    M(bool, HaveJiaoyuju, false)                           \
    M(bool, HaveGuotuziyuanju, false)                      \
    M(bool, HaveGonggongshiye, false)                      \
    M(bool, HaveJiaotongju, false)

// One map: its tiles in id order, the lookups by grid cell and by id, and its counts.
struct MapData {
    VELTRANE_MAP_DATA_MEMBERS(VELTRANE_DECLARE_MEMBER)

    // Replaces the tiles by an all-sea grid of the size index (0 to 4) and rebuilds the
    // lookups; false, changing nothing, for another size.
    bool TileDataListInit(int32_t size);
    // Rebuilds the three lookups from TileDataList. False when two tiles share a grid cell
    // or an id; the lookups then hold the tiles before the second one.
    bool GeneraQuickData();
    // The tile with the id. With the lookup filled, nothing for an id it lacks; with it
    // empty, the first tile of the list with that id, or a new blank tile outside the map.
    Ref<TileData> ReturnTileByID(int32_t ID) const;
    // The tile at [x, y], found like ReturnTileByID; nothing when XY has fewer than two values.
    Ref<TileData> ReturnTileByXY(std::span<const int32_t> XY) const;
    // Recounts terrain, resources and areas. False when a tile's terrain is unknown; the
    // counts then cover the tiles before it.
    bool TileTypeCount();
    // Recomputes the population totals from the tiles.
    void UpdatePopulation();
    // Rebuilds LandPrice_SortedTiles: highest land price first, equal prices by tile id.
    void TileLandPriceSort();

    // The lookup key of a grid cell: "x+y" in shortest decimal form ("-3+5").
    static std::string GridKey(float x, float y);
};

VELTRANE_RECORD_INFO(MapData, VELTRANE_MAP_DATA_MEMBERS)

// The lookups and the land-price order repeat the tiles of the tile list.
template <>
struct RecordRepeats<MapData> {
    using Repeated = TileData;
    static constexpr std::string_view kOriginals = "TileDataList";
};

}  // namespace veltrane::state
