/*
 * Works out which facilities a tile offers and why one may not be added or removed, and carries
 * the change out. The refusals only read; Add and Remove change the tile's list and, for
 * facilities with a map-wide limit, the map's list that MapLimitRefusal counts. Both end in
 * WhereFacilitiesChange, which rebuilds the bureau flags that AddRefusal reads for later choices.
 * Add tests no placement rule itself, so the refusal checks have to come before it.
 */
#include "construction/facilities.h"

#include "construction/construction_texts.h"
#include "construction/placement_rules.h"
#include "construction/refusals.h"
#include "construction/worksite.h"
#include "map/traffic_tool.h"
#include "state/text_lists.h"
#include "tables/block_static_data.h"
#include "tables/facilities_static_data.h"

#include <algorithm>
#include <string>

namespace veltrane::construction {
namespace {

using tables::BlockStaticData;

// A record without the column counts as 0, which the callers read as no map-wide limit.
int32_t MapUniqueOf(const tables::TableRecord& record) { return record.Has("MapUnique") ? record.Int32("MapUnique") : 0; }

}  // namespace

std::string_view Facilities::CategoryOf(const state::TileData& tile) {
    return tile.BlockType == "Gov" ? "Administration" : "Transportation";
}

std::vector<const tables::TableRecord*> Facilities::OfferedFacilities(const state::TileData& tile) {
    std::vector<const tables::TableRecord*> offered;
    const std::string_view category = CategoryOf(tile);
    for (const tables::TableCategory& table : tables::FacilitiesStaticData::AllData()) {
        if (table.name != category) continue;
        for (const tables::TableRecord& record : table.records) {
            if (record.Text("Name") == "Tunnel" && !tile.TerrainType.Contains("Mountain")) continue;
            offered.push_back(&record);
        }
    }
    return offered;
}

std::optional<game::Refusal> Facilities::AddRefusal(const Worksite& site, int32_t tileId, std::string_view name) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    // Relies on the check above, which refuses an id that has no tile.
    const state::TileData& tile = *site.Tile(tileId);
    const std::vector<const tables::TableRecord*> offered = OfferedFacilities(tile);
    const auto record = std::find_if(offered.begin(), offered.end(),
                                     [&](const tables::TableRecord* r) { return r->Text("Name") == name; });
    if (record == offered.end()) {
        return Refuse(texts::kFacilityNotOffered, std::string(name) + " is not offered on this tile");
    }
    // HaveJiaotongju is as CheckGovFacility last left it: true if some Gov tile listed
    // "Jiaotongju".
    if (BlockStaticData::Contains(NeedJiaotongjuFacility, name) && !site.Map().HaveJiaotongju) {
        return Refuse(texts::kNeedTransportBureau, std::string(name) + " needs the transport bureau");
    }
    // A tile holding its maximum is full: at a maximum of 2, a second facility passes with one
    // listed and a third is refused.
    if (static_cast<int32_t>(tile.HaveFacilities.Get().size()) >= BlockStaticData::FacilitiesNumMax(tile)) {
        return Refuse(texts::kNoFacilitySlot, "every facility slot of the tile is taken");
    }
    return std::nullopt;
}

std::optional<game::Refusal> Facilities::MapLimitRefusal(const Worksite& site, std::string_view name) {
    const tables::TableRecord* record = tables::QuickFacilityData::Find(name);
    const int32_t unique = record ? MapUniqueOf(*record) : 0;
    // Add puts one entry in the map's list for each limited facility, so with MapUnique 1 a single
    // entry already refuses the next. A name without a record, or a limit of 0, is not refused
    // here.
    if (unique > 0 && state::HaveStringCount(site.Map().HaveFacilities, name) >= static_cast<std::size_t>(unique)) {
        return Refuse(texts::kMapUniqueFacility, "the map has as many " + std::string(name) + " as it may",
                      {{"{MapUnique}", std::to_string(unique)}, {"{FacilityName}", site.T(name)}});
    }
    return std::nullopt;
}

void Facilities::Add(Worksite& site, state::TileData& tile, std::string_view name) {
    const tables::TableRecord* record = tables::QuickFacilityData::Find(name);
    if (!record) return;
    tile.HaveFacilities->emplace_back(name);
    if (MapUniqueOf(*record) > 0) site.Map().HaveFacilities->emplace_back(name);
    // Comes after the lists are changed, because CheckGovFacility reads the tile's list to set the
    // flags.
    WhereFacilitiesChange(site, tile);
    if (name == "BusStation") site.City().HaveBusStation = true;
}

// An unknown name costs 0 as well, so a zero price is no sign that the facility exists.
float Facilities::AddPrice(const Worksite& site, std::string_view name) {
    const tables::TableRecord* record = tables::QuickFacilityData::Find(name);
    if (!record || site.Settings().FacilityFree_V2) return 0.0f;
    return record->Float32("Cost");
}

std::optional<game::Refusal> Facilities::RemoveRefusal(const Worksite& site, int32_t tileId, int32_t index) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const auto& facilities = site.Tile(tileId)->HaveFacilities.Get();
    if (index < 0 || static_cast<std::size_t>(index) >= facilities.size()) {
        return Refuse(texts::kNoSuchFacility, "the tile has " + std::to_string(facilities.size()) + " facilities");
    }
    return std::nullopt;
}

void Facilities::Remove(Worksite& site, state::TileData& tile, int32_t index) {
    std::vector<state::Text>& facilities = *tile.HaveFacilities;
    if (index < 0 || static_cast<std::size_t>(index) >= facilities.size()) return;
    // Copied before the erase, which destroys or shifts the element the name is read from.
    const std::string name = facilities[static_cast<std::size_t>(index)].str();
    facilities.erase(facilities.begin() + index);
    RunDestoryBuilding(site.Map(), name);
    WhereFacilitiesChange(site, tile);
}

void Facilities::WhereFacilitiesChange(Worksite& site, state::TileData& tile) {
    CheckGovFacility(site.Map());
    site.View().GeneraSmallIcon(tile);
    site.View().RereshBuildingImage(tile, false);
    map::TrafficTool::HowMuchTiles_CanReachThisTile(tile, site.Grid(), site.Paths().Reach(), site.City());
}

// Clears the four flags and scans every tile again, so removing a bureau drops its flag unless
// another copy still stands on a Gov tile. Facilities on tiles of other types are ignored.
void Facilities::CheckGovFacility(state::MapData& map) {
    map.HaveJiaoyuju = map.HaveGuotuziyuanju = map.HaveGonggongshiye = map.HaveJiaotongju = false;
    for (const state::Ref<state::TileData>& tile : map.TileDataList.Get()) {
        if (!tile || tile->BlockType != "Gov") continue;
        for (const state::Text& name : tile->HaveFacilities.Get()) {
            if (name == "Jiaoyuju") map.HaveJiaoyuju = true;
            if (name == "Guotuziyuanju") map.HaveGuotuziyuanju = true;
            if (name == "Gonggongshiyeju") map.HaveGonggongshiye = true;
            if (name == "Jiaotongju") map.HaveJiaotongju = true;
        }
    }
}

// Mirrors Add: a facility without a map-wide limit was not entered in the map's list, so there is
// nothing to take out.
void Facilities::RunDestoryBuilding(state::MapData& map, std::string_view BuildingName) {
    const tables::TableRecord* record = tables::QuickFacilityData::Find(BuildingName);
    if (!record || MapUniqueOf(*record) <= 0) return;
    state::RemoveFirstText(map.HaveFacilities, BuildingName);
}

}  // namespace veltrane::construction
