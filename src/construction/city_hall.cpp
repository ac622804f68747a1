/*
 * Founds the city hall and supplies the zone page with its level names and cost line.
 * CreateGovRefusal checks the map, the tutorial, the terrain and any present content in that
 * order, and the first objection is the one reported. CreateGov assumes those checks have passed:
 * it clears the tile, writes the new building, and only then registers it and spreads its effects.
 */
#include "construction/city_hall.h"

#include "construction/construction_texts.h"
#include "construction/news_checks.h"
#include "construction/refusals.h"
#include "construction/tile_exchange.h"
#include "construction/tile_setup.h"
#include "construction/worksite.h"
#include "tables/block_static_data.h"

namespace veltrane::construction {

using tables::BlockStaticData;

std::optional<game::Refusal> CityHall::CreateGovRefusal(const Worksite& site, int32_t tileId) {
    const state::TileData* tile = site.Tile(tileId);
    if (!tile) return Refuse(texts::kNoSuchTile, "the map has no tile " + std::to_string(tileId));
    if (site.Map().HaveGov) return Refuse(texts::kCityHallStands, "the city has its city hall");
    if (site.City().OpenTutorial) {
        // During the tutorial a hook that is not set counts as a no, so the city hall stays barred
        // until something allows it.
        if (!site.Hooks().AllowBuildCityHall || !site.Hooks().AllowBuildCityHall()) {
            return Refuse(texts::kTutorialFirst, "the tutorial has not reached the city hall");
        }
        if (tile->ID != TutorialTileID) return Refuse(texts::kTutorialCityHallSpot, "the tutorial marks another tile");
    }
    if (tile->TerrainType != "Plain") return Refuse(texts::kCityHallOnPlainOnly, "the tile is " + tile->TerrainType.str());
    // An occupied tile is not refused as such: if its content may be demolished this returns
    // nothing, and CreateGov clears it.
    if (tile->BlockType != "none") return TileExchange::DestoryRefusal(*tile);
    return std::nullopt;
}

void CityHall::CreateGov(Worksite& site, state::TileData& tile) {
    // Facilities are tested as well, because they can be present on a tile whose type is still
    // "none".
    if (tile.BlockType != "none" || !tile.HaveFacilities.Get().empty()) TileExchange::ClearTile(site, tile, true);
    state::GameData& city = site.City();
    tile.BlockType = "Gov";
    tile.NowLevel = 1;
    tile.MaxLevel = 1;
    tile.WealthLevel = "Low";
    tile.CreateDate = city.Date;
    site.Map().HaveGov = true;
    site.View().ChangeBlockLandImage(tile);
    RegisterContent(site, tile);
    site.CalEffect(tile, true);
    site.Paths().CalEffectRange(tile);
    if (site.Hooks().RecordTimeMachine) site.Hooks().RecordTimeMachine();
    FirstBuildCheck(site, "Gov");
    if (site.Services().CountProduction) site.Services().CountProduction(tile);
    site.CloseAllWindows();
}

std::string ZonePage::BlockLevelToCNStr(const Worksite& site, int32_t level) {
    switch (level) {
        case 2: return site.T("中");
        case 3: return site.T("高");
        case 4: return site.T("超高");
        default: return site.T("低");
    }
}

ZonePage::Cost ZonePage::CostOf(std::string_view BlockType) {
    if (BlockType == "none" || BlockType == "Gov") return {CostLine::Unchanged, 0};
    if (BlockStaticData::IsFuncArea(BlockType)) return {CostLine::Hidden, 0};
    const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(BlockType);
    const float cost = record.Has("Cost") ? record.Float32("Cost") : 0.0f;
    // A catalogue cost of 5000 is shown as 50; a record without a "Cost" field is shown as 0.
    return {CostLine::Shown, cost * 0.01f};
}

}  // namespace veltrane::construction
