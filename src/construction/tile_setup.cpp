/*
 * Turns a cleared tile with a chosen type into a zone, a building or a blueprint. ConfirmGuihua
 * reads the listed name, fills in the tile's fields and either marks it as a blueprint or records
 * it through RegisterContent. A plain building goes straight on to BuildFinish, which works out
 * its traffic and reach and runs the task and first-build checks. BlockType changes meaning on the
 * way: the listed name first, the base type after the collapse.
 */
#include "construction/tile_setup.h"

#include "construction/building_styles.h"
#include "construction/news_checks.h"
#include "construction/range_manager.h"
#include "construction/task_manager.h"
#include "construction/tile_tech.h"
#include "construction/worksite.h"
#include "map/block_tool.h"
#include "map/effect_tool_v2.h"
#include "map/traffic_tool.h"
#include "state/text_lists.h"
#include "tables/block_static_data.h"

#include <string>

namespace veltrane::construction {
namespace {

using tables::BlockStaticData;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Zone names collapse to their base type; everything else keeps its name.
std::string CollapsedName(std::string_view name) {
    // "ResearchLab" contains "Res" too, so it is excluded by name and keeps its own; "LowRes"
    // becomes "Res".
    if (Contains(name, "Res") && name != "ResearchLab") return "Res";
    if (Contains(name, "Com")) return "Com";
    if (Contains(name, "Office")) return "Office";
    return std::string(name);
}

}  // namespace

void RegisterContent(Worksite& site, const state::TileData& tile) {
    // A tile whose type is itself "none" skips the removal and is just added to that list.
    if (tile.BlockType != "none") site.ChangeBlockTypeRecordDict("none", tile.ID, false);
    site.ChangeBlockTypeRecordDict(tile.BlockType.view(), tile.ID, true);
}

void ConfirmGuihua(Worksite& site, state::TileData& tile) {
    state::GameData& city = site.City();
    // A copy, because BlockType is overwritten with the collapsed name below. "MidCom" ends as
    // WealthLevel "Mid" with BlockType "Com"; "Man", with neither "Mid" nor "High" in it, gets
    // "Low".
    const std::string name = tile.BlockType.str();
    if (name == "ResearchLab") {
        city.ResearchLabLevel = 1;
        city.PauseResearch = false;
    }
    tile.NowLevel = 1;
    tile.MaxLevel = 1;
    tile.WealthLevel = Contains(name, "Mid") ? "Mid" : Contains(name, "High") ? "High" : "Low";
    tile.WealthLevelMAX = site.ReturnWealthLevelMAX(tile);
    tile.BlockLimit = BlockStaticData::BlockLimitValue(tile, 0);
    const std::string collapsed = CollapsedName(name);
    if (collapsed == "Res") {
        tile.Happiness = 0;
        tile.EduLevel = city.LaborEduLevel;
    }
    tile.BlockType = collapsed;
    tile.CreateDate = city.Date;
    if (site.Registry().AllBuildingList.Contains(collapsed)) {
        tile.NowLevel = BlockStaticData::FindBigBuildingData(collapsed).Int32("TrafficCost");
    }
    // Must follow the collapse, as the sync setting and the record list are looked up by
    // BlockType. It also precedes RegisterContent, so the type's first recorded tile is normally
    // an older one.
    TileTechnologies::NewTileSyncCheck(city, tile);
    const bool unique = site.Registry().UniqueBuildingList.Contains(collapsed);
    const bool zone = BlockStaticData::IsFuncArea(collapsed);
    if (unique) tile.IsBuilding = true;
    if (zone) tile.AllowBuild = true;
    const std::string kind = tile.BlockType_WithWealthLevel();
    if (!BuildingStyles::BlockPrefix_Dict(kind).empty()) {
        std::string prefix = BuildingStyles::GetCurrentIcon(site, kind);
        if (prefix == "Random") prefix = BuildingStyles::GetRandomIcon(kind, tile, city.Date);
        tile.BlockPrefix = prefix;
    }
    // A blueprint stays out of the block-type records and skips BuildFinish below.
    if (site.Settings().IsBlueprint) {
        tile.IsBlueprint = true;
    } else {
        RegisterContent(site, tile);
    }
    if (!unique && !zone && !tile.IsBlueprint) BuildFinish(site, tile);
    site.View().ChangeBlockLandImage(tile);
}

void BuildFinish(Worksite& site, state::TileData& tile) {
    map::TrafficTool::CalTrafficNeed(tile, site.Grid(), site.Ranges());
    RangeManager::Update(site);
    // A blueprint's crane ends too, and its activation finishes it again: it spreads only once open.
    if (map::EffectTool_V2::Spreads(tile)) site.CalEffect(tile, true);
    const std::string_view type = tile.BlockType.view();
    if (BlockStaticData::Contains(BlockStaticData::CanReachList, type)) {
        map::AddWaitForCheckTile(site.City(), tile);
    } else if (type == "Gov" || site.Registry().AllBuildingList.Contains(type)) {
        site.Paths().CalEffectRange(tile);
        site.Paths().QueueStationUsers(tile);
    }
    // Raised from 0 only, so another trade centre leaves a level already reached alone.
    if (type == "TradeCenter" && site.City().TradeCenterLevel == 0) site.City().TradeCenterLevel = 1;
    TaskManager::CheckTaskFinish(site);
    // Zones are keyed by wealth, type and level, such as "LowRes1"; anything else by its type
    // alone.
    const std::string key = BlockStaticData::IsFuncArea(type)
                                ? tile.WealthLevel.str() + tile.BlockType.str() + std::to_string(tile.NowLevel)
                                : std::string(type);
    FirstBuildCheck(site, key);
}

}  // namespace veltrane::construction
