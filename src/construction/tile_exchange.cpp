/*
 * Swaps a tile's content while its location data stays put, either with a blank record to clear it
 * or with another tile to exchange the two. Both ways run the same course: the old content is
 * withdrawn from effects and registers, the members are swapped, then TileUpdate refreshes the
 * tile for what it now holds. Withdrawal has to come before the swap, since it reads the type
 * still on the tile. An exchange also renames the two ids in flow records across the map, so links
 * from third tiles follow the content.
 */
#include "construction/tile_exchange.h"

#include "construction/construction_texts.h"
#include "construction/range_manager.h"
#include "construction/task_manager.h"
#include "construction/tile_setup.h"
#include "construction/worksite.h"
#include "map/block_tool.h"
#include "map/effect_tool_v2.h"
#include "state/record_members.h"
#include "tables/block_static_data.h"

#include <string>
#include <utility>

namespace veltrane::construction {
namespace {

using tables::BlockStaticData;

// A member missing from this list travels with the content, so a new TileData member that
// describes the place must be added here and the array size raised with it.
constexpr std::array<std::string_view, 22> kNotChangeProperty{
    "ID",
    "PosX",
    "PosY",
    "CorX",
    "CorY",
    "LandPrice",
    "TerrainType",
    "TerrainEffectDic",
    "ResourceType",
    "Range1TilesRecord_ContainSelf",
    "Range2TilesRecord_ContainSelf",
    "Range3TilesRecord_ContainSelf",
    "Range4TilesRecord_ContainSelf",
    "Range5TilesRecord_ContainSelf",
    "CanReachTiles",
    "CanReachTilesIgnoreTerrian",
    "CanReachTilesID",
    "CanReachTiles_Border_ID",
    "CanReachTilesID_Sea",
    "GuihuaSpecialEffectList",
    // The distinct names of the received effects are the location's as much as the names are.
    "GuihuaSpecialEffectList_NoRepeat",
    "NeighborBlockType",
};

constexpr bool StaysWithLocation(std::string_view name) {
    for (const std::string_view kept : kNotChangeProperty) {
        if (kept == name) return true;
    }
    return false;
}

// Per member of TileData, in member order: whether it moves with the content.
constexpr auto kMovesWithContent = [] {
    std::array<bool, state::kMemberCount<state::TileData>> moves{};
    std::size_t i = 0;
    // The index follows the visiting order of ForEachField, and SwapContent counts the same way,
    // so flag i and field i belong to the same member.
    state::ForEachField<state::TileData>([&](const auto& field) { moves[i++] = !StaysWithLocation(field.name); });
    return moves;
}();

constexpr std::size_t CountStaying() {
    std::size_t staying = 0;
    for (const bool moves : kMovesWithContent) staying += moves ? 0 : 1;
    return staying;
}
// A misspelt or doubled name, or one whose member was renamed, adds no staying member, so the
// count falls below 22 and the build stops here instead of letting location data move.
static_assert(CountStaying() == kNotChangeProperty.size(), "every location member is a member of TileData");

bool IsPierOrTunnel(std::string_view type) { return type == "Matou" || type == "Tunnel"; }

// A pier or a tunnel came or went: every other tile that keeps a reach is computed again.
void RequeueReachTiles(Worksite& site) {
    site.Trace("检测到码头，重新计算所有地块的路径");
    for (std::size_t i = 0; i < site.Grid().TileCount(); ++i) {
        state::TileData& tile = site.Grid().Tile(i);
        if (tile.BlockType.IsNull() || IsPierOrTunnel(tile.BlockType.view()) ||
            !BlockStaticData::Contains(BlockStaticData::CanReachList, tile.BlockType.view())) {
            continue;
        }
        map::AddWaitForCheckTile(site.City(), tile);
        site.View().GantanhaoCheck(tile);
    }
}

// The content leaves the tile: its effects, its animations and its registrations.
void Withdraw(Worksite& site, state::TileData& tile) {
    if (map::EffectTool_V2::Spreads(tile)) site.CalEffect(tile, false);
    site.Paths().QueueStationUsers(tile);
    tile.HaveAnimaID->clear();
    site.ChangeBlockTypeRecordDict(tile.BlockType.view(), tile.ID, false);
    site.City().ChangeBlockTypeRecordDict_Close(tile.BlockType.view(), tile.ID, false);
}

// After an exchange, every flow record of the map that named one of the two tiles names the
// other, on both sides of every flow, so each pair still stands; then flows that went out of
// a tile's reach are dropped with their twins.
void RepointFlows(Worksite& site, int32_t a, int32_t b) {
    // The whole map is scanned because a third tile may hold a flow to either one. If 5 and 9 deal
    // with each other, after the swap tile 5 holds a record naming 5 and tile 9 one naming 9; the
    // renaming turns these back into 9 and 5.
    for (std::size_t i = 0; i < site.Grid().TileCount(); ++i) {
        for (state::FlowRecord* record : site.Grid().Tile(i).GetAllRecordList()) {
            TileExchange::ExchangeRecord_Func(a, b, *record);
        }
    }
}

void DropUnreachableFlows(Worksite& site) {
    for (std::size_t i = 0; i < site.Grid().TileCount(); ++i) {
        site.Records().ClearNoCanReachRecord(site.Grid().Tile(i), site.Paths().Reach());
    }
}

}  // namespace

const std::array<std::string_view, 22> TileExchange::NotChangeProperty = kNotChangeProperty;

float TileExchange::ExchangePrice(const state::TileData& OriginTile, const state::TileData& TargetTile) {
    // Land prices of 120 and 80 give 1200 + 800 = 2000; with an empty second tile only 1200. The
    // first tile is charged whatever stands on it, so the order of the arguments matters.
    const float target = TargetTile.BlockType == "none" ? 0.0f : LandPriceMultiplier * TargetTile.LandPrice;
    return LandPriceMultiplier * OriginTile.LandPrice + target;
}

std::optional<game::Refusal> TileExchange::DestoryRefusal(const state::TileData& tile) {
    if (tile.IsBuilding) return game::Refusal{std::string(texts::kUnderConstructionNoDemolish), "the tile is under construction"};
    if (tile.BlockType == "Gov" || tile.BlockType == "ResearchLab") {
        return game::Refusal{std::string(texts::kCannotDemolish), "the city hall and the research lab stay"};
    }
    return std::nullopt;
}

void TileExchange::SwapContent(state::TileData& a, state::TileData& b) {
    std::size_t i = 0;
    state::ForEachField<state::TileData>([&](const auto& field) {
        if (kMovesWithContent[i++]) {
            using std::swap;
            swap(a.*field.member, b.*field.member);
        }
    });
}

void TileExchange::ExchangeRecord_Func(int32_t OriginID, int32_t TargetID, state::FlowRecord& record) {
    const state::OrderedMap<int32_t, float>& entries = record.Get();
    const bool hasOrigin = entries.contains(OriginID);
    const bool hasTarget = entries.contains(TargetID);
    if (!hasOrigin && !hasTarget) return;
    // Keys are edited directly in the entry list. They stay unique because an entry is renamed
    // only when the other id is absent. With ids 5 and 9, {5: 2, 9: 3} becomes {5: 3, 9: 2}, while
    // {5: 2} alone becomes {9: 2} at the same position.
    auto& list = record->MutableEntriesUnchecked();
    auto* origin = hasOrigin ? &*std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == OriginID; }) : nullptr;
    auto* target = hasTarget ? &*std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == TargetID; }) : nullptr;
    if (origin && target) {
        std::swap(origin->second, target->second);
    } else if (origin) {
        origin->first = TargetID;
    } else {
        target->first = OriginID;
    }
}

void TileExchange::TileUpdate(Worksite& site, state::TileData& tile) {
    map::MapView& view = site.View();
    view.ChangeBlockLandImage(tile);
    view.RereshBuildingImage(tile, false);
    view.GeneraSmallIcon(tile);
    view.GantanhaoCheck(tile);
    // A blueprint holds no real building: it is registered when it is activated.
    if (!tile.IsBlueprint) RegisterContent(site, tile);
    RangeManager::Update(site);
    // The levels moved with the content; the effect list stayed with the tile and tells them again.
    if (map::EffectTool_V2::Spreads(tile)) {
        site.CalEffect(tile, true);
    } else {
        site.TileEffectUpdate(tile);
    }
    const std::string_view type = tile.BlockType.view();
    if (BlockStaticData::Contains(BlockStaticData::CanReachList, type)) {
        map::AddWaitForCheckTile(site.City(), tile);
    } else {
        site.Paths().CalEffectRange(tile);
        site.Paths().QueueStationUsers(tile);
    }
    if (type == "Com" && site.Services().IsComInSupplyRange) site.Services().IsComInSupplyRange(tile);
    // These members came along with the content, so what they held for the former place is reset
    // for this one.
    tile.TrafficPathRecord->clear();
    tile.GetComLandPrice = false;
    tile.GetOfficeLandPrice = false;
    tile.AllowWorkReduce = true;
    tile.IsUpdateBuildingLandPrice = true;
}

void TileExchange::ClearTile(Worksite& site, state::TileData& tile, bool keepWindows) {
    const std::string type = tile.BlockType.str();
    Withdraw(site, tile);
    // Links are cut while the tile still holds its own records; after the swap those records would
    // be in the blank.
    site.Records().ClearAllIDLink(tile);
    if (type == "TradeCenter" && site.Services().ClearTradeContract) site.Services().ClearTradeContract();
    if (IsPierOrTunnel(type)) RequeueReachTiles(site);
    state::TileData blank;
    SwapContent(tile, blank);
    TileUpdate(site, tile);
    TaskManager::ClearTask(site, tile);
    if (!keepWindows) site.CloseAllWindows();
}

void TileExchange::ExchangeTiles(Worksite& site, state::TileData& OriginTile, state::TileData& TargetTile, bool keepWindows) {
    if (&OriginTile == &TargetTile) return;
    const bool pierOrTunnel = IsPierOrTunnel(OriginTile.BlockType.view()) || IsPierOrTunnel(TargetTile.BlockType.view());
    Withdraw(site, OriginTile);
    Withdraw(site, TargetTile);
    if (pierOrTunnel) RequeueReachTiles(site);
    SwapContent(OriginTile, TargetTile);
    RepointFlows(site, OriginTile.ID, TargetTile.ID);
    // Withdraw took both ids off the closed register, and IsClose moved with the content, so a
    // closed building that went from tile 5 to tile 9 is entered again under 9.
    for (state::TileData* tile : {&OriginTile, &TargetTile}) {
        if (tile->IsClose) site.City().ChangeBlockTypeRecordDict_Close(tile->BlockType.view(), tile->ID, true);
    }
    // Both contents are in place before either tile is refreshed, so neither refresh sees a
    // half-done exchange.
    TileUpdate(site, OriginTile);
    TileUpdate(site, TargetTile);
    // The reach lists stayed with the location while the type changed, so both are computed again
    // before flows are tested against them.
    site.Paths().CalCanReachTile(OriginTile, false);
    site.Paths().CalCanReachTile(TargetTile, false);
    DropUnreachableFlows(site);
    TaskManager::ClearTask(site, OriginTile);
    TaskManager::ClearTask(site, TargetTile);
    if (!keepWindows) site.CloseAllWindows();
    site.City().HaveExchangeTile = true;
}

}  // namespace veltrane::construction
