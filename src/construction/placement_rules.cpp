/*
 * Answers whether a building may go on a tile and what it costs, and puts it there.
 * PlacementRefusal runs the tests in a fixed order and returns the first reason found, so the
 * order decides which message the player gets. The price is not part of it: PlacementCost is asked
 * separately, and whether the city can pay is not tested here. PlaceOnTile changes the tile
 * without any test of its own, so PlacementRefusal has to come first.
 */
#include "construction/placement_rules.h"

#include "construction/build_limits.h"
#include "construction/construction_texts.h"
#include "construction/refusals.h"
#include "construction/tile_exchange.h"
#include "construction/tile_setup.h"
#include "construction/worksite.h"
#include "economy/research_manager.h"
#include "economy/trade_tables.h"
#include "tables/block_static_data.h"
#include "tables/city_level_static_data.h"

#include <string>

namespace veltrane::construction {
namespace {

using tables::BlockStaticData;

// The research test as the catalogue's unlock rule asks it, with the buildings bought in the
// development-point shop.
class SiteResearch final : public tables::ResearchProgress {
public:
    // Keeps a reference to the site and must not outlive it; IsUnLock creates it as a temporary
    // for a single call.
    explicit SiteResearch(const Worksite& site) : site_(site), unlocks_(site.City(), site.Settings()) {}
    bool ResearchFinishCheck(std::string_view name) const override {
        // Goes through ResearchNameOf, so a question about "Buoy" is answered by the research of
        // "Matou".
        return site_.ResearchFinishCheck(PlacementRules::ResearchNameOf(name));
    }
    bool HaveExchange(std::string_view name) const override { return unlocks_.HaveExchange(name); }

private:
    const Worksite& site_;
    economy::CityUnlocks unlocks_;
};

}  // namespace

bool PlacementRules::CheckTileIsValid(const state::TileData* Tile, std::string_view BuildingName) {
    // A missing tile or unset terrain is refused before the terrain's text is read for the lookup.
    if (!Tile || Tile->TerrainType.IsNull()) return false;
    return BlockStaticData::IsAllowedOnTerrain(BuildingName, Tile->TerrainType.view());
}

std::optional<game::Refusal> PlacementRules::NeibourLimit(const Worksite& site, std::string_view CheckBlockType,
                                                           const state::TileData& Tile) {
    // A building without a row in this table passes. One with several rows would need every listed
    // terrain in the tile's TerrainEffectDic.
    for (const auto& [building, terrain] : economy::TradeTables::NeedTerrianIndustry) {
        if (building != CheckBlockType || Tile.TerrainEffectDic.Get().contains(terrain)) continue;
        return RefuseWithNotice(texts::kNeighbourOnly, std::string(CheckBlockType) + " must touch " + std::string(terrain),
                                {{"{A}", site.T(CheckBlockType)}, {"{B}", site.T(terrain)}});
    }
    // Looks the rule up backwards, from each resource to the building that produces it. The tile's
    // single ResourceType must equal the resource, so a building may produce only one resource of
    // this list: with two, whichever the tile had, the other would refuse it.
    const auto& producers = site.Registry().ProduceFromBuildingDict;
    for (const std::string_view resource : economy::TradeTables::BuildingNeedResource) {
        const std::string_view* producer = producers.Find(resource);
        if (!producer || *producer != CheckBlockType || Tile.ResourceType == resource) continue;
        return RefuseWithNotice(texts::kResourceOnly,
                                std::string(CheckBlockType) + " needs a tile with " + std::string(resource),
                                {{"{BuildingName}", site.T(CheckBlockType)}, {"{ResourceName}", site.T(resource)}});
    }
    return std::nullopt;
}

std::string_view PlacementRules::ResearchNameOf(std::string_view type) { return type == "Buoy" ? "Matou" : type; }

// Once the type is known to be locked, the order picks the message: a level of -1 is answered
// before the "Matou" and "Tunnel" cases, and the city level is named only when none of these
// apply.
std::optional<game::Refusal> PlacementRules::UnlockRefusal(const Worksite& site, std::string_view type) {
    if (PlacementRules::IsUnLock(site, type)) return std::nullopt;
    const int32_t level = BlockStaticData::FindBigBuildingData(type).Int32("UnlockLevel");
    if (level == -1) return Refuse(texts::kNeedSuperProject, std::string(type) + " is unlocked by research");
    if (type == "Matou") return Refuse(texts::kNoPierTechnology, "the pier is unlocked by research");
    if (type == "Tunnel") return Refuse(texts::kNoTunnelTechnology, "the tunnel is unlocked by research");
    return Refuse(texts::kUnlockAtLevel, std::string(type) + " unlocks at city level " + std::to_string(level),
                  {{"{CityLevel}", tables::CityLevelStaticData::ReturnCityLevelTitleStr(level, site.Texts())}});
}

bool PlacementRules::IsUnLock(const Worksite& site, std::string_view type) {
    return BlockStaticData::IsUnLock(type, site.City(), site.Settings().BuildingUnlock_V2, SiteResearch(site));
}

// While the tutorial is open the research lab is free without a count, but the other three types
// only for the first one: a first "BusStop" costs nothing, a second has its normal price.
bool PlacementRules::IsTutorialFree(const Worksite& site, std::string_view type) {
    const state::GameData& city = site.City();
    if (!city.OpenTutorial) return false;
    if (type == "ResearchLab") return true;
    return (type == "PrimarySchool" || type == "BusStop" || type == "LogisTransSta") &&
           city.GetBlockTypeRecordCount_All(type) == 0;
}

float PlacementRules::PlacementCost(const Worksite& site, std::string_view type) {
    if (site.Settings().BigBuildingFree_V2 || site.Settings().IsBlueprint || IsTutorialFree(site, type)) return 0.0f;
    // The catalogue prices factories by their one "Man" record; a type it does not price (the
    // city hall, a name it lacks) is refused before anything is charged.
    const std::string_view priced = type.find("Man") != std::string_view::npos ? BlockStaticData::ManString : type;
    if (!BlockStaticData::FindBigBuildingData(priced).Has("Cost")) return 0.0f;
    // The "Man" record served only to test that a price exists; the cost itself is asked for with
    // the type as given.
    return BlockStaticData::GetBuildingCost(type, site.City());
}

// When this returns nothing, the tile exists, and callers here and in Facilities dereference it on
// that promise.
std::optional<game::Refusal> PlacementRules::TileActionRefusal(const Worksite& site, int32_t tileId) {
    if (!site.Tile(tileId)) return Refuse(texts::kNoSuchTile, "the map has no tile " + std::to_string(tileId));
    if (!site.Map().HaveGov) return Refuse(texts::kNeedCityHall, "the city has no city hall yet");
    return std::nullopt;
}

std::optional<game::Refusal> PlacementRules::PlacementRefusal(const Worksite& site, int32_t tileId, std::string_view type,
                                                               PlacementSource source) {
    if (std::optional<game::Refusal> refusal = TileActionRefusal(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    const state::GameData& city = site.City();
    if (BlockStaticData::FindBigBuildingData(type).Empty()) {
        return Refuse(texts::kCannotRebuild, std::string(type) + " is not in the building catalogue");
    }
    if (!CheckTileIsValid(&tile, type)) {
        return RefuseWithNotice(texts::kWrongTerrain, std::string(type) + " cannot stand on " + tile.TerrainType.str());
    }
    const bool built = tile.BlockType != "none";
    if (built && source == PlacementSource::BatchBuild && !site.Settings().CanCoverExistingBuilding) {
        return RefuseSilently("the batch tool leaves built tiles");
    }
    // Building over a tile is rebuilding it, which the demolish page refuses for these.
    if (built) {
        if (std::optional<game::Refusal> refusal = TileExchange::DestoryRefusal(tile)) return refusal;
    }
    // The hook may be unset, so it is tested before the call; without one the gate counts as
    // closed and the lab is refused while the tutorial is open.
    const bool labGate = site.Hooks().AllowBuildResearchLab && site.Hooks().AllowBuildResearchLab();
    if (city.OpenTutorial && type == "ResearchLab" && !labGate) {
        return Refuse(texts::kTutorialFirst, "the tutorial has not reached the research lab");
    }
    // The city hall is refused outright, the research lab only when the city already has one.
    if (type == "Gov" || (type == "ResearchLab" && city.GetBlockTypeRecordCount_All("ResearchLab") != 0)) {
        return Refuse(texts::kCannotRebuild, std::string(type) + " is not placed from the build page");
    }
    if (std::optional<game::Refusal> refusal = NeibourLimit(site, type, tile)) return refusal;
    if (std::optional<game::Refusal> refusal = UnlockRefusal(site, type)) return refusal;
    // Reaching the limit refuses: with a limit of 3, a third building passes while two stand and a
    // fourth is refused.
    if (BuildLimitManager::IsLimited(type) &&
        BuildLimitManager::GetBuildLimit(type, city) <= static_cast<float>(city.GetBlockTypeRecordCount_All(type))) {
        return Refuse(texts::kBuildLimitReached, "the city has as many " + std::string(type) + " as it may");
    }
    const float need = site.OriginBlockTypeToLandPrice(type, 1);
    // A land price equal to the need is enough.
    if (need > tile.LandPrice) {
        return Refuse(texts::kLandPriceTooLow, std::string(type) + " needs a land price of " + std::to_string(need),
                      {{"{BlockType}", site.T(type)}, {"{LandPrice}", site.ShortNum(need, 0)}});
    }
    return std::nullopt;
}

void PlaceOnTile(Worksite& site, state::TileData& tile, std::string_view type, PlacementSource source) {
    // Copied first because the view may point into data that ClearTile changes, such as a tile's
    // own BlockType. The new type is set after the clearing and before ConfirmGuihua, which
    // therefore receives the tile already carrying it.
    const std::string chosen(type);
    TileExchange::ClearTile(site, tile, source == PlacementSource::BatchBuild);
    tile.BlockType = chosen;
    ConfirmGuihua(site, tile);
}

}  // namespace veltrane::construction
