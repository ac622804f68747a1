#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/record_members.h"
#include "state/tile_data.h"
#include "state/value_kinds.h"

namespace veltrane::state {

// One map: its tiles in id order, the lookups by grid cell and by id, and its counts.
struct MapData {
    List<Ref<TileData>> TileDataList;
    Map<int32_t, float> TileLandPriceDic;
    List<Ref<TileData>> LandPrice_SortedTiles;
    int32_t MapID = 0;
    Text MapName = "New Map";
    Text MapFileName = "New Map File Name";
    int32_t Size = 0;
    Map<std::string, int32_t> Cor_To_IDList;
    Map<std::string, Ref<TileData>> Cor_To_TileData;
    Map<int32_t, Ref<TileData>> ID_To_TileData;
    int32_t HaveBuildTileCount = 0;
    int32_t UnSeaCount = 0;
    int32_t PlantCount = 0;
    int32_t LakeCount = 0;
    int32_t MountainCount = 0;
    int32_t HillsCount = 0;
    int32_t SeasideCount = 0;
    int32_t DesertCount = 0;
    int32_t SeaCount = 0;
    int32_t OilCount = 0;
    int32_t IronCount = 0;
    int32_t SiliconCount = 0;
    float LandArea = 0.0f;
    float SeaArea = 0.0f;
    float CanBuildArea = 0.0f;
    List<Text> HaveFacilities;
    Map<int32_t, List<Text>> CorToBuildingEffectList;
    float Population = 0.0f;
    float LowPopulation = 0.0f;
    float LowWorkPopulation = 0.0f;
    float MidPopulation = 0.0f;
    float MidWorkPopulation = 0.0f;
    float HighPopulation = 0.0f;
    float HighWorkPopulation = 0.0f;
    float TotalWorkPopulation = 0.0f;
    bool IsBuildingGov = false;
    bool HaveGov = false;
    bool HaveJiaoyuju = false;
    bool HaveGuotuziyuanju = false;
    bool HaveGonggongshiye = false;
    bool HaveJiaotongju = false;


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

template <>
struct RecordInfo<MapData> {
    static constexpr std::string_view kName = "MapData";
    template <class F>
    static constexpr void Fields(F&& f) {
        f(Field{"TileDataList", &MapData::TileDataList});
        f(Field{"TileLandPriceDic", &MapData::TileLandPriceDic});
        f(Field{"LandPrice_SortedTiles", &MapData::LandPrice_SortedTiles});
        f(Field{"MapID", &MapData::MapID});
        f(Field{"MapName", &MapData::MapName});
        f(Field{"MapFileName", &MapData::MapFileName});
        f(Field{"Size", &MapData::Size});
        f(Field{"Cor_To_IDList", &MapData::Cor_To_IDList});
        f(Field{"Cor_To_TileData", &MapData::Cor_To_TileData});
        f(Field{"ID_To_TileData", &MapData::ID_To_TileData});
        f(Field{"HaveBuildTileCount", &MapData::HaveBuildTileCount});
        f(Field{"UnSeaCount", &MapData::UnSeaCount});
        f(Field{"PlantCount", &MapData::PlantCount});
        f(Field{"LakeCount", &MapData::LakeCount});
        f(Field{"MountainCount", &MapData::MountainCount});
        f(Field{"HillsCount", &MapData::HillsCount});
        f(Field{"SeasideCount", &MapData::SeasideCount});
        f(Field{"DesertCount", &MapData::DesertCount});
        f(Field{"SeaCount", &MapData::SeaCount});
        f(Field{"OilCount", &MapData::OilCount});
        f(Field{"IronCount", &MapData::IronCount});
        f(Field{"SiliconCount", &MapData::SiliconCount});
        f(Field{"LandArea", &MapData::LandArea});
        f(Field{"SeaArea", &MapData::SeaArea});
        f(Field{"CanBuildArea", &MapData::CanBuildArea});
        f(Field{"HaveFacilities", &MapData::HaveFacilities});
        f(Field{"CorToBuildingEffectList", &MapData::CorToBuildingEffectList});
        f(Field{"Population", &MapData::Population});
        f(Field{"LowPopulation", &MapData::LowPopulation});
        f(Field{"LowWorkPopulation", &MapData::LowWorkPopulation});
        f(Field{"MidPopulation", &MapData::MidPopulation});
        f(Field{"MidWorkPopulation", &MapData::MidWorkPopulation});
        f(Field{"HighPopulation", &MapData::HighPopulation});
        f(Field{"HighWorkPopulation", &MapData::HighWorkPopulation});
        f(Field{"TotalWorkPopulation", &MapData::TotalWorkPopulation});
        f(Field{"IsBuildingGov", &MapData::IsBuildingGov});
        f(Field{"HaveGov", &MapData::HaveGov});
        f(Field{"HaveJiaoyuju", &MapData::HaveJiaoyuju});
        f(Field{"HaveGuotuziyuanju", &MapData::HaveGuotuziyuanju});
        f(Field{"HaveGonggongshiye", &MapData::HaveGonggongshiye});
        f(Field{"HaveJiaotongju", &MapData::HaveJiaotongju});
    }
};

}  // namespace veltrane::state
