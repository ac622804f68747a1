/*
 * Decides whether a technology may be switched on a tile, and hands the switching and syncing to
 * the construction services. Switch and SetSyncAll do no checks of their own, so SwitchRefusal has
 * to be asked first where a refusal matters.
 */
#include "construction/tile_tech.h"

#include "construction/construction_texts.h"
#include "construction/placement_rules.h"
#include "construction/refusals.h"
#include "construction/worksite.h"

#include <algorithm>
#include <string>

namespace veltrane::construction {

std::optional<game::Refusal> TileTechnologies::SwitchRefusal(const Worksite& site, int32_t tileId, std::string_view TechName) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    // The dereference relies on the check above having refused an id that has no tile.
    const state::TileData& tile = *site.Tile(tileId);
    const ConstructionServices& services = site.Services();
    // While TechsOf is not filled in the list is empty, so every technology is refused as not
    // offered.
    const std::vector<std::string> techs = services.TechsOf ? services.TechsOf(tile.BlockType.view()) : std::vector<std::string>();
    if (std::find(techs.begin(), techs.end(), TechName) == techs.end()) {
        return Refuse(texts::kTechNotOffered, std::string(TechName) + " does not upgrade " + tile.BlockType.str());
    }
    if (!site.ResearchFinishCheck(TechName)) return Refuse(texts::kResearchFirst, std::string(TechName) + " is not researched");
    return std::nullopt;
}

void TileTechnologies::Switch(Worksite& site, state::TileData& tile, std::string_view TechName, bool on) {
    if (site.Services().UpdateTech) site.Services().UpdateTech(tile, TechName, on);
}

void TileTechnologies::SetSyncAll(Worksite& site, state::TileData& tile, bool on) {
    // The setting is stored before the service runs, and the service is called for off as well as
    // on.
    site.City().SetSyncAllUpgradeDictValue(tile.BlockType.view(), on);
    if (site.Services().SyncAllTech) site.Services().SyncAllTech(tile);
}

void TileTechnologies::NewTileSyncCheck(const state::GameData& city, state::TileData& tile) {
    if (!city.GetSyncAllUpgradeDictValue(tile.BlockType.view())) return;
    const std::vector<int32_t>& ids = city.GetBlockTypeRecordList(tile.BlockType.view());
    if (ids.empty() || !city.mapData) return;
    const state::Ref<state::TileData> first = city.mapData->ReturnTileByID(ids.front());
    // A tile that is already first in its own list has nothing to copy. With ids 12 and 40
    // recorded, a new tile 57 gets the technologies of 12, added to those it has.
    if (!first || first.get() == &tile) return;
    for (const state::Text& tech : first->HaveTech.Get()) tile.AddTech(tech.view());
}

}  // namespace veltrane::construction
