#include "tables/data_repair_class.h"

#include "tables/block_static_data.h"
#include "tables/research_static_data.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace veltrane::tables {
namespace {

using state::List;
using state::Ref;
using state::Text;
using state::TileData;

void EnsureCollections(state::GameData& city, const CityRepairServices& services) {
    city.WaitForCheckCanReachTileID.Ensure();
    city.WaitForCheckCanReachTileID_Hash.Ensure();
    city.WaitForCheckCanReachTileIDAndMode.Ensure();
    city.FinishedTutorial.Ensure();
    city.HotelEffectTilesID.Ensure();
    city.HotelEffectTilesIDDic.Ensure();
    city.TaskDataList.Ensure();
    if (city.mapData) city.mapData->HaveFacilities.Ensure();
    city.AreaRangeData.Ensure();
    city.ResearchDataList.Ensure();
    city.ListOneTimeEventData.Ensure();
    city.BlockTypeRecordDict.Ensure();

    city.SyncAllUpgradeDict.Ensure();
    city.GeneratedRangeList.Ensure();
    city.RangeNameDict.Ensure();
    city.HistoryDatas.Ensure();
    city.ExchangeBuildingDataList.Ensure();
    city.LoanDataList.Ensure();
    city.FirstBuildBlockTypeList.Ensure();
    city.LandPriceHistory.Ensure();
    city.SimpleTileDataDict.Ensure();
    city.WaitForCheckCanReachTileID_Transport.Ensure();
    city.WaitForCheckCanReachTileID_Transport_Hash.Ensure();
    city.SubwayReducePointsTilesID.Ensure();
    city.SubwayReduce2PointsTilesID.Ensure();
    if (city.ResearchSequence.IsNull()) {
        city.ResearchSequence.Ensure();
        const std::string_view name = city.ResearchingName.view();
        if (city.ResearchingName.HasValue()) {
            // A name the research table lacks could never finish and would hold the queue for ever.
            const auto& projects = ResearchStaticData::SuperProjectData();
            const bool known = ResearchStaticData::FindOneTime(name) ||
                               std::any_of(projects.begin(), projects.end(),
                                           [&](const state::ResearchData& item) { return item.Name == name; });
            if (known) {
                city.ResearchSequence->emplace_back(name);
            } else {
                services.Trace("研究队列未恢复，研究表中没有 " + std::string(name));
            }
        }
    }
    city.TradeDataList.Ensure();
    city.TotalProduceDict.Ensure();
    city.TotalDemandDict.Ensure();
    city.TotalQualityDict.Ensure();
    city.WaitforAddEventData.Ensure();
    city.TradeContractDataStringList_Sign.Ensure();
    city.FirstIndustryGDPDict.Ensure();
    city.SecondIndustryGDPDict.Ensure();
    city.ThirdIndustryGDPDict.Ensure();
    city.ForbiddenExportList.Ensure();
    city.ForbiddenImportList.Ensure();
    city.TradeContractDataList_Export.Ensure();
    city.TradeContractDataList_Import.Ensure();
    city.PrimaryCoverTileID.Ensure();
    city.MiddleCoverTileID.Ensure();
    city.PrimaryMiddleCoverTileID.Ensure();
    city.ListNewsReport.Ensure();
    city.BlockTypeRecordDict_Close.Ensure();
    city.PoliceCoverRange.Ensure();
    city.FireStationCoverRange.Ensure();
    city.HospitalCoverRange.Ensure();
    city.ParkCoverRange.Ensure();
    city.TransportCoverRange.Ensure();
    if (city.mapData) city.mapData->LandPrice_SortedTiles.Ensure();
    city.TradeDataString_To_DataDict.Ensure();

    if (city.HistoryDatas->empty()) city.HistoryDatas->push_back(std::make_shared<state::HistoryData>());
}

template <class T>
void RemoveFirst(std::vector<T>& list, std::string_view value) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return e == value; });
    if (it != list.end()) list.erase(it);
}

const TileData* FindTemplateTile(const state::MapData* map, int32_t id) {
    if (!map) return nullptr;
    for (const Ref<TileData>& tile : *map->TileDataList) {
        if (tile && tile->ID == id) return tile.get();
    }
    return nullptr;
}

// Older saves kept only the crane's height: the layer it stands at is the one that height
// reached on the way up, or the one it is coming down through.
void RepairCraneLayer(TileData& tile) {
    if (!tile.IsBuilding || tile.CurrentHeight == 0.0f || tile.CraneLayer >= 1.0f) return;
    // A height set exactly on a layer may come out a hair below it.
    constexpr float kSlack = 1e-4f;
    const float layers = tile.CurrentHeight / state::kCraneLayerHeight;
    tile.CraneLayer = std::max(1.0f, tile.IsBuildToTop ? std::ceil(layers - kSlack) : std::floor(layers + kSlack));
    tile.CraneLayerPause = 0.0f;
}

// The flow records' places as a save tells them: a list that is not a count and vacated places
// within it, each once, is dropped, and its record goes on without places.
void RepairFlowRecordPlaces(TileData& tile) {
    tile.FlowRecordPlaces->erase_if([](const auto& entry) {
        const std::vector<int32_t>& places = entry.second.Get();
        if (entry.first < 0 || entry.first >= static_cast<int32_t>(state::kFlowRecordCount) || places.size() < 2) return true;
        std::vector<int32_t> vacant(places.begin() + 1, places.end());
        std::sort(vacant.begin(), vacant.end());
        return vacant.front() < 0 || vacant.back() >= places[0] || std::adjacent_find(vacant.begin(), vacant.end()) != vacant.end();
    });
}

void MigrateTile(TileData& tile, const state::GameData& city, const state::MapData* mapTemplate,
                 const CityRepairServices& services) {
    tile.NeighborBlockType.Ensure();
    tile.CanReachTilesID.Ensure();
    if (tile.WealthLevel.IsNull()) {
        tile.WealthLevel = Text(services.WealthLevelMax(city, tile));
        tile.WealthLevelMAX = tile.WealthLevel;
    }
    for (state::FlowRecord* record :
         {&tile.OutForWorkRecord, &tile.ComeForWorkRecord, &tile.OutForGoodsRecord, &tile.ComeForGoodsRecord,
          &tile.OutForComRecord, &tile.ComeForComRecord, &tile.OutForPrimaryRecord, &tile.OutForMiddleRecord,
          &tile.OutForUniversityRecord, &tile.ComeForPrimaryRecord, &tile.ComeForMiddleRecord,
          &tile.ComeForUniversityRecord}) {
        record->Ensure();
    }
    tile.CanReachTilesIgnoreTerrian.Ensure();
    tile.RaceAwardEffectList.Ensure();
    tile.TerrainEffectDic.Ensure();
    for (List<int32_t>* ring : {&tile.Range1TilesRecord_ContainSelf, &tile.Range2TilesRecord_ContainSelf,
                                &tile.Range3TilesRecord_ContainSelf, &tile.Range4TilesRecord_ContainSelf,
                                &tile.Range5TilesRecord_ContainSelf}) {
        ring->Ensure();
    }
    tile.ComeForHotelRecord.Ensure();
    tile.OutForHotelRecord.Ensure();
    tile.CanReachTiles_Border_ID.Ensure();
    // A withdrawn technology.
    RemoveFirst(*tile.HaveTech, "BigCart");
    tile.CanReachTilesID_Sea.Ensure();
    tile.HaveAnimaID.Ensure();
    for (List<float>* pieces : {&tile.FrontPosition, &tile.BackPosition}) {
        if ((*pieces)->size() != 7) *pieces = state::SevenZeros();
    }
    RepairCraneLayer(tile);
    RepairFlowRecordPlaces(tile);
    tile.GuihuaSpecialEffectList_NoRepeat.Ensure();
    tile.CanReachTilesID_Origin.Ensure();
    tile.CanReachTilesID_Border_Origin.Ensure();
    tile.LocalProduceDict.Ensure();
    tile.LocalDemandDict.Ensure();
    if (tile.ResourceType.IsNull()) {
        if (const TileData* source = FindTemplateTile(mapTemplate, tile.ID)) {
            tile.ResourceType = source->ResourceType;
            if (tile.ResourceType.HasValue() && tile.ResourceType != "None") {
                services.Trace(std::to_string(tile.ID) + "地块获得了" + tile.ResourceType.str() + "资源");
            }
        }
    } else if (tile.ResourceType == "Coal") {
        tile.ResourceType = "Iron";
    }
    // Piers, buoys and tunnels were once facilities of a tile; now they are its block type.
    for (std::string_view icon : BlockStaticData::IconBuildingList) {
        auto& facilities = *tile.HaveFacilities;
        if (std::find(facilities.begin(), facilities.end(), icon) == facilities.end()) continue;
        tile.BlockType = Text(icon);
        RemoveFirst(facilities, icon);
    }
    tile.CanReachTilesID_HashSet.Ensure();
    if (tile.SatisfactionDic.IsNull()) {
        auto& satisfaction = *tile.SatisfactionDic;
        satisfaction.AppendUnchecked("Job", tile.JobSatisfaction);
        satisfaction.AppendUnchecked("Com", tile.ComSatisfaction);
        satisfaction.AppendUnchecked("Safe", tile.SafeSatisfaction);
        satisfaction.AppendUnchecked("Xiaofang", tile.XiaoafangSatisfaction);
        satisfaction.AppendUnchecked("Jiankang", tile.JiankangSatisfaction);
        satisfaction.AppendUnchecked("Primary", tile.PrimarySatisfaction);
        satisfaction.AppendUnchecked("Middle", tile.MiddleSatisfaction);
        satisfaction.AppendUnchecked("University", tile.UniversitySatisfaction);
        satisfaction.AppendUnchecked("ComGood", tile.ComGoodSatisfaction_100Scale);
        satisfaction.AppendUnchecked("Cultural", tile.CulturalSatisfaction);
        satisfaction.AppendUnchecked("Employment", tile.EmploymentSatisfaction);
    }
    tile.NeighborTrafficCost.Ensure();
    tile.CanReachTilesID_Temp.Ensure();
    tile.AllRecordList.Ensure();
}

// The registry of block types (or of the closed tiles among them) from the tiles, in tile-list
// order, each id once. Written directly: no cover set is recomputed while a city is opened.
state::Map<std::string, List<int32_t>> BuildRegistry(const std::vector<Ref<TileData>>& tiles, bool closedOnly) {
    state::Map<std::string, List<int32_t>> registry;
    std::unordered_set<int32_t> seen;
    for (const Ref<TileData>& tile : tiles) {
        if (!tile || tile->BlockType.IsNull() || (closedOnly && !tile->IsClose)) continue;
        std::vector<int32_t>& ids = *(*registry)[tile->BlockType.view()];
        // Only a tile id that occurs twice in the list needs the search.
        if (!seen.insert(tile->ID).second && std::find(ids.begin(), ids.end(), tile->ID) != ids.end()) continue;
        ids.push_back(tile->ID);
    }
    return registry;
}

// The registry as built, in the order of the one the city was saved with: its kinds and ids where
// the tiles still hold them (a kind the game had left empty stays so), then what only the tiles
// hold. A city opened again iterates its registry as the one played on.
state::Map<std::string, List<int32_t>> InSavedOrder(state::Map<std::string, List<int32_t>> built,
                                                    const state::Map<std::string, List<int32_t>>& saved) {
    if (saved.IsNull()) return built;
    state::Map<std::string, List<int32_t>> ordered;
    for (const auto& [kind, savedIds] : *saved) {
        std::vector<int32_t> ids;
        if (List<int32_t>* fresh = built->find(kind)) {
            std::vector<int32_t>& tileIds = **fresh;
            // The built ids are the map's own, each once: the saved ones are only looked up.
            std::unordered_set<int32_t> left(tileIds.begin(), tileIds.end());
            for (const int32_t id : *savedIds) {
                if (left.erase(id) != 0) ids.push_back(id);
            }
            for (const int32_t id : tileIds) {
                if (left.contains(id)) ids.push_back(id);
            }
            tileIds.clear();
        }
        if (!ids.empty() || savedIds->empty()) (*ordered)[kind] = std::move(ids);
    }
    for (const auto& [kind, ids] : *built) {
        if (!saved->contains(kind)) (*ordered)[kind] = ids;
    }
    return ordered;
}

}  // namespace

void DataRepairClass::RepariMethod(state::GameData& city, const CityRepairServices& services) {
    EnsureCollections(city, services);
    if (!city.mapData) {
        city.BlockTypeRecordDict = state::Map<std::string, List<int32_t>>();
        city.BlockTypeRecordDict_Close = state::Map<std::string, List<int32_t>>();
        return;
    }
    const std::vector<Ref<TileData>>& tiles = *city.mapData->TileDataList;
    const state::MapData* mapTemplate = services.FindMapTemplate(city.mapData->MapFileName.view());
    for (const Ref<TileData>& tile : tiles) {
        if (tile) MigrateTile(*tile, city, mapTemplate, services);
    }
    // The caches follow the migrated tiles: a pier that was a facility is registered as a pier.
    city.BlockTypeRecordDict = InSavedOrder(BuildRegistry(tiles, false), city.BlockTypeRecordDict);
    city.BlockTypeRecordDict_Close = InSavedOrder(BuildRegistry(tiles, true), city.BlockTypeRecordDict_Close);
    for (const Ref<TileData>& tile : tiles) {
        if (tile) tile->TrafficCost = services.TrafficCost(city, *tile);
    }
}

}  // namespace veltrane::tables
