/*
 * Works out a tile's monthly upkeep and the running-building count that makes some categories
 * dearer. GetMaintainCostByTile gets that count from GetRunningBuildingCount, which subtracts the
 * closed tiles cached in MaintainState. A cached count is returned as it is, so CalClosingCount
 * has to run after a building opens or closes, or upkeep keeps using the old number.
 */
#include "economy/maintenance.h"

#include "economy/difficulty.h"
#include "economy/research_manager.h"
#include "economy/trade_manager.h"
#include "tables/block_static_data.h"
#include "tables/research_static_data.h"

#include <algorithm>

namespace veltrane::economy {
namespace {

// How much dearer each further running building of a category makes every one of its type.
float GrowthRate(std::string_view category) {
    if (category == "Traffic") return 0.115f;
    if (category == "PublicService" || category == "Environment" || category == "Edu") return 0.085f;
    return 0.0f;
}

float TechnologyUpkeep(const state::TileData& Tile) {
    float sum = 0.0f;
    for (const state::Text& name : *Tile.HaveTech) {
        // A name without a one-time technology record adds nothing.
        if (const state::ResearchData* tech = tables::ResearchStaticData::FindOneTime(name.view())) sum += tech->MaintainCost;
    }
    return sum;
}

}  // namespace

float MaintainManager::GetMaintainCostByTile(const state::TileData& Tile, int32_t PreviewAddNum,
                                             const state::GameData& city, MaintainState& maintain) {
    // Tested first, so a closed lab or trade centre costs nothing either.
    if (Tile.SkipCheck()) return 0.0f;
    const std::string_view type = Tile.BlockType.view();
    // This rule and the trade centre's receive the difficulty themselves and return before
    // MaintainCostRate is applied below.
    if (type == "ResearchLab") return ResearchManager::ResearchCostCheck(city.ResearchLabLevel, city.GameDifficulty);
    if (type == "TradeCenter") {
        return TradeManager::GetTradeCenterMaintenanceCost(city.TradeCenterLevel, city.GameDifficulty);
    }
    const tables::TableRecord& record = tables::BlockStaticData::FindBigBuildingData(type);
    if (record.Empty()) return 0.0f;
    float base = record.Float32("Maintain");
    const float rate = GrowthRate(record.Text("Type"));
    if (rate != 0.0f) {
        const float running = static_cast<float>(GetRunningBuildingCount(type, PreviewAddNum, city, maintain));
        // The first running building pays the plain base. With a base of 100 and three running
        // Traffic buildings, each pays 100 + 100 * 2 * 0.115 = 123.
        base += base * (running - 1.0f) * rate;
    }
    // Technology upkeep joins after the growth step, so it does not rise with the number of
    // buildings, but difficulty scales both.
    return (base + TechnologyUpkeep(Tile)) * Difficulty::MaintainCostRate(city.GameDifficulty);
}

int32_t MaintainManager::GetRunningBuildingCount(std::string_view BlockType, int32_t PreviewAddNum,
                                                 const state::GameData& city, MaintainState& maintain) {
    const int32_t running =
        PreviewAddNum + city.GetBlockTypeRecordCount_All(BlockType) - GetCloseBuildingCount(BlockType, city, maintain);
    return std::max(running, 0);
}

int32_t MaintainManager::GetCloseBuildingCount(std::string_view BlockType, const state::GameData& city,
                                               MaintainState& maintain) {
    const auto found = maintain.CloseBuildingCountDict.find(std::string(BlockType));
    // A stored 0 counts as a hit, which saves walking all tiles again for types with none closed.
    if (found != maintain.CloseBuildingCountDict.end()) return found->second;
    return CalClosingCount(BlockType, city, maintain);
}

int32_t MaintainManager::CalClosingCount(std::string_view BlockType, const state::GameData& city,
                                         MaintainState& maintain) {
    int32_t closed = 0;
    for (const auto& tile : *city.mapData->TileDataList) {
        if (tile && tile->BlockType == BlockType && tile->SkipCheck()) ++closed;
    }
    maintain.CloseBuildingCountDict[std::string(BlockType)] = closed;
    return closed;
}

}  // namespace veltrane::economy
