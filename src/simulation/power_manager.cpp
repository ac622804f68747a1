/*
 * Works out how much electricity and water one tile uses, and finds the trade record that a
 * product's demand is written to. Both resources go through the same calculation and differ only
 * in the tile field that takes the building's own use, the catalogue column and the rates per
 * unit. The building's own share is stored on the tile, while the total is only returned.
 */
#include "simulation/power_manager.h"

#include "tables/block_static_data.h"

#include <cmath>

namespace veltrane::simulation {
namespace {

using tables::BlockStaticData;

struct Rates {
    float person;
    float com;
    float man;
    float office;
};

// The building's own use from the catalogue; a type the catalogue lacks (a damaged save's) uses 0.
// A catalogue building's own use ("Eletric" or "Water" of its record, the registry's use caches).
float BuildingUse(const state::TileData& tile, std::string_view column) {
    if (tile.SkipCheck()) return 0;
    const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(tile.BlockType.view());
    return record.Empty() ? 0.0f : record.Float32(column);
}

float Consume(state::TileData& tile, float state::TileData::*building, std::string_view column, Rates rates) {
    if (tile.BlockType == "none" || tile.BlockType == "Gov") return 0;
    // Reset first, so that a zone tile, which has no use of its own in the catalogue, is left with
    // 0.
    tile.*building = 0;
    if (!BlockStaticData::IsFuncArea(tile.BlockType.view())) tile.*building = BuildingUse(tile, column);
    // Rounded down once, after adding: 3 residents and 3 units of commerce use 0.6 + 0.75 = 1.35
    // electricity, so 1, where rounding each part would give 0.
    return std::floor(tile.*building + (((tile.PopulationStatic * rates.person + tile.LocalCom * rates.com) +
                                         tile.LocalGood * rates.man) +
                                        tile.LocalOffice * rates.office));
}

}  // namespace

float PowerManager::CalPowerConsume(state::TileData& tile) {
    return Consume(tile, &state::TileData::BuildingPowerConsume, "Eletric",
                   {PowerConsumeByOnePerson, PowerConsumeByOneCom, PowerConsumeByOneMan, PowerConsumeByOneOffice});
}

float PowerManager::CalWaterConsume(state::TileData& tile) {
    return Consume(tile, &state::TileData::BuildingWaterConsume, "Water",
                   {WaterConsumeByOnePerson, WaterConsumeByOneCom, WaterConsumeByOneMan, WaterConsumeByOneOffice});
}

void CityLocalDemand::ModifyDemandFrom(std::string_view product, std::string_view zoneKey, float amount) {
    // A product without a trade record drops the amount.
    if (state::TradeData* trade = FindTradeData(city_, product)) trade->ModifyDemandFrom(zoneKey, amount);
}

state::TradeData* FindTradeData(state::GameData& city, std::string_view product) {
    if (const state::Ref<state::TradeData>* found = city.TradeDataString_To_DataDict.Get().find(product)) {
        // An entry that holds no record does not end the search; the list below is still tried.
        if (*found) return found->get();
    }
    for (const state::Ref<state::TradeData>& trade : city.TradeDataList.Get()) {
        if (trade && trade->ProductName == product) return trade.get();
    }
    return nullptr;
}

}  // namespace veltrane::simulation
