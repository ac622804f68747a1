/*
 * Switches finished buildings between open and closed and turns blueprints into real buildings.
 * Each action has a refusal test that only reads, to be asked before the method that changes the
 * tile, because the latter repeats none of the checks. A switch has to keep the spread effects,
 * links, station paths, close record and upkeep count in step with the tile's flag.
 */
#include "construction/building_running.h"

#include "construction/build_limits.h"
#include "construction/construction_texts.h"
#include "construction/placement_rules.h"
#include "construction/refusals.h"
#include "construction/tile_setup.h"
#include "economy/maintenance.h"
#include "map/effect_tool_v2.h"
#include "simulation/edu_manager.h"
#include "tables/block_static_data.h"

#include <string>

namespace veltrane::construction {

using tables::BlockStaticData;


std::optional<game::Refusal> BuildingRunning::SwitchRefusal(const Worksite& site, int32_t tileId) {
    // This test comes first because the dereference below relies on it having refused an id that
    // has no tile.
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    if (!BlockStaticData::IsCatalogueBuilding(tile.BlockType.view())) return RefuseSilently("the tile holds no building");
    if (tile.IsBlueprint) return RefuseSilently("a blueprint is neither open nor closed");
    return std::nullopt;
}

void BuildingRunning::SwitchOpen(game::GameContext& context, Worksite& site, state::TileData& tile) {
    state::GameData& city = site.City();
    const std::string type = tile.BlockType.str();
    // A building under construction has spread nothing yet, closed or open.
    if (map::EffectTool_V2::Spreads(tile)) site.CalEffect(tile, false);
    // The old effects are withdrawn before the flag turns and new ones pushed after it, so each
    // Spreads test sees the tile in the state it is asked about.
    tile.IsClose = !tile.IsClose;
    if (tile.IsClose) {
        site.Records().ClearAllIDLink(tile);
        simulation::EduManager::ClearEduRest(tile);
    } else if (map::EffectTool_V2::Spreads(tile)) {
        site.CalEffect(tile, true);
    }
    site.Paths().QueueStationUsers(tile);
    city.ChangeBlockTypeRecordDict_Close(type, tile.ID, tile.IsClose);
    // The pause follows the flag in both directions: closing the lab sets it, opening it again
    // clears it.
    if (type == "ResearchLab") city.PauseResearch = tile.IsClose;
    economy::MaintainManager::CalClosingCount(type, city, context.Get<economy::MaintainState>());
}

float BuildingRunning::BlueprintCost(const Worksite& site, const state::TileData& tile) {
    if (site.Settings().BigBuildingFree_V2) return 0.0f;
    return BlockStaticData::GetBuildingCost(tile.BlockType_WithWealthLevel(), site.City());
}

std::optional<game::Refusal> BuildingRunning::BlueprintRefusal(const Worksite& site, int32_t tileId) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    if (!tile.IsBlueprint) return RefuseSilently("the tile is no blueprint");
    const state::GameData& city = site.City();
    const std::string kind = tile.BlockType_WithWealthLevel();
    // Reaching the limit is enough to refuse: with a limit of 3, a count of 2 passes and a count
    // of 3 does not.
    if (static_cast<float>(city.GetBlockTypeRecordCount_All(kind)) >= BuildLimitManager::GetBuildLimit(kind, city)) {
        return Refuse(texts::kBuildLimitReached, "the city has as many " + kind + " as it may");
    }
    return std::nullopt;
}

void BuildingRunning::BuildBlueprint(Worksite& site, state::TileData& tile) {
    // The mark is cleared before the other steps, so that the image, the registration and the
    // completion all meet a real building.
    tile.IsBlueprint = false;
    site.View().RereshBuildingImage(tile, true);
    RegisterContent(site, tile);
    BuildFinish(site, tile);
}

}  // namespace veltrane::construction
