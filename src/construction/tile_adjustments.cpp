/*
 * Changes single values of one tile: its growth cap, happiness, density, flow links and style.
 * Each change has a refusal that only reads and an action that writes, and the refusal has to be
 * clear first, since apart from the style range no action repeats its tests. Every refusal asks
 * the general tile rule before it reads the tile.
 */
#include "construction/tile_adjustments.h"

#include "construction/building_styles.h"
#include "construction/construction_texts.h"
#include "construction/placement_rules.h"
#include "construction/refusals.h"
#include "construction/task_manager.h"
#include "construction/worksite.h"
#include "map/tile_record_tool.h"
#include "tables/block_static_data.h"

#include <cmath>
#include <string>

namespace veltrane::construction {
namespace {

using tables::BlockStaticData;

// The fraction is cut off, so a limit value of 120.8 gives a highest cap of 120 and is never
// rounded up past what the zone can hold.
int32_t Capacity(const state::TileData& tile) {
    return static_cast<int32_t>(std::trunc(BlockStaticData::BlockLimitValue(tile, 0)));
}

}  // namespace

std::optional<game::Refusal> TileAdjustments::LimitRefusal(const Worksite& site, int32_t tileId, int32_t limit) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    if (!BlockStaticData::IsFuncArea(tile.BlockType.view())) return Refuse(texts::kNoLimit, "only zones have a cap");
    // Both ends are valid: with a capacity of 120, 0 and 120 pass while -1 and 121 are refused.
    if (limit < 0 || limit > Capacity(tile)) {
        return Refuse(texts::kLimitOutOfRange, "the cap goes from 0 to " + std::to_string(Capacity(tile)),
                      {{"{Max}", std::to_string(Capacity(tile))}});
    }
    return std::nullopt;
}

void TileAdjustments::SetLimit(Worksite& site, state::TileData& tile, int32_t limit) {
    // The comparison needs the old cap, so it has to come before the overwrite. Going from 80 to
    // 60 clears the tile's tasks; staying at 80 or going to 100 keeps them.
    if (static_cast<float>(limit) < tile.BlockLimit) TaskManager::ClearTask(site, tile);
    tile.BlockLimit = static_cast<float>(limit);
}

std::optional<game::Refusal> TileAdjustments::HonorRefusal(const Worksite& site, int32_t tileId) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    // A score of exactly 90 passes, and a single certificate in stock is enough.
    if (site.Tile(tileId)->MayorScore < 90) return Refuse(texts::kMayorScoreTooLow, "the mayor score is below 90");
    if (site.City().CitizenHonor < 1) return Refuse(texts::kNoHonorCertificate, "the city holds no certificate");
    return std::nullopt;
}

void TileAdjustments::GrantHonorCertificate(Worksite& site, state::TileData& tile) {
    // One certificate is used up however high the happiness was before; HonorRefusal is what keeps
    // the stock from going below zero here.
    site.City().UpdateCitizenHonor(-1);
    tile.Happiness = 100;
    site.City().AddListOneTimeEventData(site.T("该地块的幸福度已提升至100"));
}

std::optional<game::Refusal> TileAdjustments::DensityDownRefusal(const Worksite& site, int32_t tileId) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const state::TileData& tile = *site.Tile(tileId);
    if (!BlockStaticData::IsFuncArea(tile.BlockType.view())) return Refuse(texts::kNotUpgradable, "only zones have a density");
    if (tile.IsBuilding) return RefuseSilently("the tile is under construction");
    return std::nullopt;
}

void TileAdjustments::DensityDown(Worksite& site, state::TileData& tile) {
    // The work is done by a service that the worksite may lack; the tile then stays as it is.
    if (site.Services().DensityDown) site.Services().DensityDown(tile);
}

std::optional<game::Refusal> TileAdjustments::ResetRefusal(const Worksite& site, int32_t tileId, std::string_view type) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    // The type lets one rule serve both resets: the commands pass Com for customers and Man for
    // buyers.
    if (site.Tile(tileId)->BlockType != type) return RefuseSilently("the tile is no " + std::string(type));
    return std::nullopt;
}

void TileAdjustments::ResetCustomers(Worksite& site, state::TileData& tile) {
    // Unlinking goes through the record tool and not through the tile's own data, because the
    // partner tiles hold the other half of each link.
    site.Records().UnlinkRecord(tile, map::SupplierRecord(map::FlowKind::Com));
}

void TileAdjustments::ResetBuyers(Worksite& site, state::TileData& tile) {
    site.Records().UnlinkRecord(tile, map::SupplierRecord(map::FlowKind::Goods));
}

std::optional<game::Refusal> TileAdjustments::StyleRefusal(const Worksite& site, int32_t tileId, int32_t style) {
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const auto styles = BuildingStyles::BlockPrefix_Dict(site.Tile(tileId)->BlockType_WithWealthLevel());
    // The sign is tested before the cast to an unsigned size. With 3 styles, positions 0 to 2
    // pass.
    if (style < 0 || static_cast<std::size_t>(style) >= styles.size()) {
        return Refuse(texts::kNoSuchStyle, "the tile has " + std::to_string(styles.size()) + " styles");
    }
    return std::nullopt;
}

void TileAdjustments::SetStyle(Worksite& site, state::TileData& tile, int32_t style) {
    const auto styles = BuildingStyles::BlockPrefix_Dict(tile.BlockType_WithWealthLevel());
    // The range is tested again because the position indexes the list directly below; outside it
    // the tile keeps its style and picture.
    if (style < 0 || static_cast<std::size_t>(style) >= styles.size()) return;
    // The tile stores the style's text and not its position, so a later change in the order of the
    // list does not alter it. The picture is refreshed afterwards to show the new style.
    tile.BlockPrefix = std::string(styles[static_cast<std::size_t>(style)]);
    site.View().RereshBuildingImage(tile, true);
}

}  // namespace veltrane::construction
