/*
 * Spreads the effects of buildings and areas over the tiles around them and derives each tile's
 * service levels from what reached it. CalEffect adds or removes a source's names on the tiles in
 * range, and TileEffectUpdate then recomputes a tile's levels from its list of names. The list
 * holds one entry per source, so one of two equal sources can be withdrawn without losing the
 * other. UpdateAllEffect rebuilds the lists from nothing while keeping their earlier order. The
 * supply fields describe what a source gives, the level fields what a tile receives.
 */
#include "map/effect_tool_v2.h"

#include "map/pollution_values.h"
#include "map/traffic_tool.h"
#include "tables/block_static_data.h"
#include "tables/facilities_static_data.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::map {
namespace {

using state::Text;
using state::TileData;
using tables::BlockStaticData;

bool IsBuilding(std::string_view name) { return BlockStaticData::IsCatalogueBuilding(name); }

bool Holds(const state::List<Text>& list, std::string_view name) {
    return std::ranges::any_of(list.Get(), [name](const Text& t) { return t == name; });
}

// The service a building's "EffectName" or a service technology feeds.
enum class Service { None, Safety, FireControl, Medical, Cultural, Park, Cargo, Traffic };

Service ServiceOfEffectName(std::string_view effectName) {
    if (effectName == "Safe") return Service::Safety;
    if (effectName == "FireControl") return Service::FireControl;
    if (effectName == "Medical") return Service::Medical;
    if (effectName == "Cultural") return Service::Cultural;
    if (effectName == "Park") return Service::Park;
    if (effectName == "Cargo") return Service::Cargo;
    if (effectName == "Traffic") return Service::Traffic;
    // An effect name without a service feeds neither a supply nor a level.
    return Service::None;
}

Service ServiceOfTechnology(std::string_view technology) {
    if (technology == "Patrols" || technology == "PoliceTraining") return Service::Safety;
    if (technology == "FireTraining" || technology == "LargeFireCar") return Service::FireControl;
    if (technology == "EmergencyMedical" || technology == "InternationalEquipment") return Service::Medical;
    if (technology == "DoubleDeckBus" || technology == "HighSpeedSubway") return Service::Traffic;
    return Service::None;
}

// Gives the field to write, or nullptr for no service, so callers test the pointer before they
// store through it.
float* SupplyOf(TileData& tile, Service service) {
    switch (service) {
        case Service::Safety: return &tile.SafetySupply;
        case Service::FireControl: return &tile.FireControlSupply;
        case Service::Medical: return &tile.MedicalSupply;
        case Service::Cultural: return &tile.CulturalSupply;
        case Service::Park: return &tile.ParkSupply;
        case Service::Cargo: return &tile.CargoSupply;
        case Service::Traffic: return &tile.TrafficSupply;
        case Service::None: break;
    }
    return nullptr;
}

// The level of a technology's service on a covered tile; technologies feed only summed levels
// and the traffic level.
float* LevelOf(TileData& tile, Service service) {
    switch (service) {
        case Service::Safety: return &tile.Safety;
        case Service::FireControl: return &tile.FireControl;
        case Service::Medical: return &tile.Medical;
        case Service::Traffic: return &tile.Traffic;
        default: return nullptr;
    }
}

float ManPollutionOf(std::string_view name) {
    if (name == "LowMan") return PollutionValues::LowTechManPollution;
    if (name == "MidMan") return PollutionValues::MidTechManPollution;
    if (name == "HighMan") return PollutionValues::HighTechManPollution;
    return 0;
}

std::optional<std::string_view> NeededTerrain(std::string_view blockType) {
    for (const auto& [industry, terrain] : NeedTerrianIndustry) {
        // The first pair for the block type decides; without a pair the tile gets no terrain
        // bonus.
        if (industry == blockType) return terrain;
    }
    return std::nullopt;
}

void RemoveFirst(std::vector<Text>& list, std::string_view name) {
    auto it = std::ranges::find_if(list, [name](const Text& t) { return t == name; });
    // Only one entry goes, as each source added its own: with "Police" listed twice, removing one
    // station leaves the other's entry in place.
    if (it != list.end()) list.erase(it);
}

void RemoveAll(std::vector<Text>& list, std::string_view name) {
    std::erase_if(list, [name](const Text& t) { return t == name; });
}

// The distinct names of a list in order of first appearance.
std::vector<Text> Distinct(const std::vector<Text>& list) {
    std::vector<Text> distinct;
    for (const Text& name : list) {
        if (std::ranges::find(distinct, name) == distinct.end()) distinct.push_back(name);
    }
    return distinct;
}

// The same names with equal ones side by side, the groups in order of first appearance.
std::vector<Text> Grouped(const std::vector<Text>& list) {
    std::vector<Text> grouped;
    grouped.reserve(list.size());
    for (const Text& name : Distinct(list)) {
        // A, B, A becomes A, A, B: every entry survives, so the number of sources per name is
        // unchanged.
        for (const Text& entry : list) {
            if (entry == name) grouped.push_back(entry);
        }
    }
    return grouped;
}

// The fresh names in the order of the old list where they were there before, the rest after it
// in their own order.
void KeepOrder(std::vector<Text>& fresh, const std::vector<Text>& old) {
    if (fresh == old) return;
    std::vector<Text> ordered;
    ordered.reserve(fresh.size());
    // Marks entries already placed, so that repeated names are matched one for one. With old B, A
    // and fresh A, C, B, B the result is B, A, C, B.
    std::vector<bool> taken(fresh.size(), false);
    for (const Text& name : old) {
        for (size_t i = 0; i < fresh.size(); ++i) {
            if (!taken[i] && fresh[i] == name) {
                taken[i] = true;
                ordered.push_back(name);
                break;
            }
        }
    }
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (!taken[i]) ordered.push_back(fresh[i]);
    }
    fresh = std::move(ordered);
}

// The same for an effect list, whose equal names stand together: only the order of the groups
// is kept, which is all that its regrouping leaves of an order.
void KeepGroupOrder(std::vector<Text>& fresh, const std::vector<Text>& old) {
    if (fresh == old) return;
    struct Group {
        const Text* name;
        size_t count;
        bool taken;
    };
    std::vector<Group> groups;
    for (const Text& name : fresh) {
        // Counts runs of equal neighbours, which gives one group per name only because the list
        // was left grouped by TileEffectUpdate.
        if (groups.empty() || *groups.back().name != name) {
            groups.push_back({&name, 1, false});
        } else {
            ++groups.back().count;
        }
    }
    std::vector<Text> ordered;
    ordered.reserve(fresh.size());
    const auto take = [&ordered](Group& group) {
        group.taken = true;
        // The count comes from the fresh list and only the position from the old one: fresh A, A,
        // B, C with old B, A, A, A gives B, A, A, C.
        ordered.insert(ordered.end(), group.count, *group.name);
    };
    for (size_t i = 0; i < old.size(); ++i) {
        // A repeat within a run has had its group placed already.
        if (i > 0 && old[i] == old[i - 1]) continue;
        for (Group& group : groups) {
            if (!group.taken && *group.name == old[i]) take(group);
        }
    }
    for (Group& group : groups) {
        if (!group.taken) take(group);
    }
    fresh = std::move(ordered);
}

}  // namespace

bool EffectTool_V2::Spreads(const TileData& tile) {
    if (tile.BlockType.IsNull() || tile.BlockType == "none" || tile.SkipCheck() || tile.IsBuilding) return false;
    // A tile that allows building spreads only while its NowLevel is below its MaxLevel.
    return !tile.AllowBuild || tile.MaxLevel > tile.NowLevel;
}

// Works in three passes: empty all lists, let every spreading tile add its names, then restore the
// order and recompute. The first pass must finish before the second starts, because a source
// writes to tiles other than its own and a later clearing would wipe those names.
void EffectTool_V2::UpdateAllEffect() {
    const std::vector<state::Ref<TileData>>& tiles = *city_.mapData->TileDataList;
    std::vector<std::vector<Text>> effects(tiles.size());
    std::vector<std::vector<Text>> neighbours(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) continue;
        // The old lists are set aside for their order alone; their names do not return unless a
        // source adds them again.
        effects[i] = std::exchange(*tiles[i]->GuihuaSpecialEffectList, {});
        neighbours[i] = std::exchange(*tiles[i]->NeighborBlockType, {});
        tiles[i]->NeighborTrafficCost->clear();
    }
    for (const state::Ref<TileData>& tile : tiles) {
        if (tile && Spreads(*tile)) CalEffect(*tile, true);
    }
    // A tile that nothing covers any more must not keep the names and levels of what once did.
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) continue;
        // TileEffectUpdate reads the names in list order, and its traffic level and mountain bonus
        // can depend on that order, so the order is restored before the final update.
        KeepGroupOrder(*tiles[i]->GuihuaSpecialEffectList, effects[i]);
        KeepOrder(*tiles[i]->NeighborBlockType, neighbours[i]);
        TileEffectUpdate(*tiles[i]);
    }
}

// Removal rebuilds the names from the tile as it is now, so it has to run while block type, wealth
// level and technologies are still those of the adding call. A name that no longer matches would
// stay on the covered tiles.
void EffectTool_V2::CalEffect(TileData& tile, bool IsAdd) {
    std::string own = tile.BlockType.str();
    if (BlockStaticData::IsFuncArea(own)) own = tile.WealthLevel.str() + own;
    // The list keeps a view of own, not a copy, so own has to have its final value here and must
    // not change afterwards.
    std::vector<std::string_view> names{own};

    // Anything that is not a catalogue building starts with one ring.
    int32_t range = 1;
    if (IsBuilding(own)) {
        const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(own);
        range = record.Int32("EffectRange");
        // Sets the base supply before UpgradeEffect adds the technologies to it; in the other
        // order the base would overwrite them.
        RecordEffectValue(tile, record);
    }
    range = UpgradeEffect(tile, names, range);
    if (own == "Man") range = PollutionValues::IndustryPollutionRange;
    if (own == "Gov") range = GovEffectRange;

    const float date = city_.Date;
    // A range of 0 would give an empty list and a negative one would throw, so at least one ring
    // is covered.
    for (const int32_t id : ranges_.ReturnGivenIDRangeID(tile.ID, std::max(range, 1))) {
        TileData* covered = map_.TileById(id);
        if (!covered) continue;
        std::vector<Text>& list = *covered->GuihuaSpecialEffectList;
        for (const std::string_view name : names) {
            if (IsAdd) {
                list.emplace_back(name);
            } else {
                RemoveFirst(list, name);
                if (name.find("School") != std::string_view::npos || name == "University") {
                    // Losing a school or university sets a date 32 past the current one on each
                    // covered tile.
                    covered->NoEduRefreshDate = date + 32;
                }
            }
        }
        if (IsAdd) view_.AddAniUpIcon(*covered, "Star", -1);
        // Runs after all names of this source are in or out, so the levels are computed once per
        // covered tile.
        TileEffectUpdate(*covered);
    }

    // Neighbour lists and traffic need cover one ring whatever the effect range is. The source's
    // own traffic need is recomputed too, but it does not become its own neighbour.
    for (const int32_t id : ranges_.ReturnGivenIDRangeID(tile.ID, 1)) {
        TileData* near = map_.TileById(id);
        if (!near) continue;
        TrafficTool::CalTrafficNeed(*near, map_, ranges_);
        if (near == &tile) continue;
        std::vector<Text>& neighbours = *near->NeighborBlockType;
        for (const std::string_view name : names) {
            if (IsAdd) {
                neighbours.emplace_back(name);
            } else {
                RemoveFirst(neighbours, name);
            }
        }
    }
}

// First adds the names that follow from the tile's place, then resets the levels and builds them
// again from the distinct names. Starting from zero makes a repeated call harmless to the sums.
// The place names must come first, or they would be missing from the distinct list read below.
void EffectTool_V2::TileEffectUpdate(TileData& tile) {
    // At most one of these three applies: a tile near the sea gets neither the mountain name nor
    // the terrain bonus.
    if (tile.IsNearSea()) {
        tile.AddEffectList("BesideSea", 1);
    } else if (tile.TerrainEffectDic->contains("Mountain")) {
        tile.AddEffectList("BesideMountain", 1);
    } else if (const std::optional<std::string_view> terrain = NeededTerrain(tile.BlockType.view())) {
        if (const int32_t* count = tile.TerrainEffectDic->find(*terrain)) {
            tile.AddEffectList(tile.BlockType.str() + "Bonus", *count);
        }
    }
    for (const state::TextIdsPair& district : *city_.GeneratedRangeList) {
        if (std::ranges::find(district.second.Get(), tile.ID) != district.second->end()) {
            tile.AddEffectList(district.first.view(), 1);
            // Only the first district that lists the tile gives its name, even if later ones list
            // it too.
            break;
        }
    }

    std::vector<Text>& list = *tile.GuihuaSpecialEffectList;
    tile.GuihuaSpecialEffectList_NoRepeat = Distinct(list);
    // Cleared ahead of the early return, so a tile without any names ends with zero levels instead
    // of its last ones.
    tile.Safety = 0;
    tile.FireControl = 0;
    tile.Medical = 0;
    tile.Cultural = 0;
    tile.Cargo = 0;
    tile.ParkLevel = 0;
    tile.ManPollution = 0;
    tile.TrafficPointsVehicleSupply = 0;
    tile.Traffic = 0;
    tile.IsUpdateBuildingLandPrice = true;
    if (tile.GuihuaSpecialEffectList_NoRepeat->empty()) return;

    // Each name counts once: two buildings of the same name with effect 10 give 10, while two
    // differently named ones of the same summed service with 10 and 20 give 30.
    for (const Text& name : *tile.GuihuaSpecialEffectList_NoRepeat) {
        if (IsBuilding(name.view())) {
            const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(name.view());
            const float c = record.Float32("Effect");
            switch (ServiceOfEffectName(record.Text("EffectName"))) {
                case Service::Safety: tile.Safety += c; break;
                case Service::FireControl: tile.FireControl += c; break;
                case Service::Medical: tile.Medical += c; break;
                case Service::Cultural: tile.Cultural += c; break;
                // Park, cargo and traffic take the strongest building instead of a sum, so effects
                // of 10 and 20 give 20.
                case Service::Park: tile.ParkLevel = std::max(tile.ParkLevel, c); break;
                case Service::Cargo: tile.Cargo = std::max(tile.Cargo, c); break;
                case Service::Traffic:
                    if (c > tile.Traffic) {
                        tile.Traffic = c;
                        // Follows buildings only; a technology raises the traffic level below and
                        // leaves this value alone.
                        tile.TrafficPointsVehicleSupply = c;
                    }
                    break;
                case Service::None: break;
            }
            continue;
        }
        if (std::ranges::find(PublicServiceUpgradeList, name.view()) != PublicServiceUpgradeList.end()) {
            // A technology whose service has no level here is passed over.
            if (float* level = LevelOf(tile, ServiceOfTechnology(name.view()))) *level += ResearchEffect(name.view());
        }
        // The strongest polluter counts; several of them do not add up.
        tile.ManPollution = std::max(tile.ManPollution, ManPollutionOf(name.view()));
        if (name == "BesideMountain" && tile.Pollution == 0 && tile.ManPollution == 0) tile.Medical += 5;
    }

    // Decided after the loop, when the pollution from all names is known.
    if (tile.BlockType == "Farm" && tile.ManPollution > 0) {
        tile.AddEffectList("FarmPollution", 1);
    } else if (Holds(tile.GuihuaSpecialEffectList, "FarmPollution")) {
        // The mark follows the pollution: a farm that is no longer polluted, or no farm, loses it.
        RemoveAll(list, "FarmPollution");
        RemoveAll(*tile.GuihuaSpecialEffectList_NoRepeat, "FarmPollution");
    }
    // Names added at the end of the list may have split a group; KeepGroupOrder relies on equal
    // names standing together.
    list = Grouped(list);
    view_.ChangeBlockLandImage(tile);
}

int32_t EffectTool_V2::ReturnEffectRange(std::string_view BlockType) {
    // Answered before the catalogue is asked, with the same range that CalEffect uses for this
    // type.
    if (BlockType == "Gov") return GovEffectRange;
    return BlockStaticData::FindBigBuildingData(BlockType).Int32("EffectRange");
}

void EffectTool_V2::AddEffect(TileData& tile, int32_t Count, std::string_view EffectName) {
    std::vector<Text>& list = *tile.GuihuaSpecialEffectList;
    auto have = std::ranges::count_if(list, [EffectName](const Text& t) { return t == EffectName; });
    // Tops the list up to Count and takes nothing away: with one entry present and a Count of 3 it
    // adds two, with four present it adds none.
    for (; have < Count; ++have) list.emplace_back(EffectName);
}

void EffectTool_V2::RecordEffectValue(TileData& tile, const tables::TableRecord& record) {
    // The supply is assigned, not added to, so recording the same building again does not pile up.
    // An effect without a service leaves the supplies as they are.
    if (float* supply = SupplyOf(tile, ServiceOfEffectName(record.Text("EffectName")))) {
        *supply = record.Float32("Effect");
    }
}

int32_t EffectTool_V2::UpgradeEffect(TileData& tile, std::vector<std::string_view>& names, int32_t range) const {
    // With this technology the plant reaches one ring, whatever range its record gives.
    if (tile.BlockType == "ThermalPowSta" && Holds(tile.HaveTech, "Desulfation")) range = 1;
    for (const std::string_view technology : PublicServiceUpgradeList) {
        if (!Holds(tile.HaveTech, technology)) continue;
        // The technology's name travels with the building's own, so covered tiles list it and
        // TileEffectUpdate can raise their level.
        names.push_back(technology);
        // Builds on the value from RecordEffectValue: a base of 10 and a research effect of 5 give
        // 15.
        if (float* supply = SupplyOf(tile, ServiceOfTechnology(technology))) *supply += ResearchEffect(technology);
    }
    return range;
}

const tables::TableRecord* FacilitiesTool::FindFacilities(std::string_view FacilitiesName) {
    return tables::QuickFacilityData::Find(FacilitiesName);
}

}  // namespace veltrane::map
