/*
 * Copies the city's date and totals into a history snapshot; without map data, Population and
 * BuiltBlock keep what they held before.
 */
#include "state/sub_records.h"

#include "state/game_data.h"

namespace veltrane::state {

void HistoryData::RecordData(const GameData& city) {
    Date = city.Date;
    if (city.mapData) {
        Population = city.mapData->Population;
        BuiltBlock = city.mapData->HaveBuildTileCount;
    }
    TotalLandPrice = city.TotalLandPrice;
    MaxLandPrice = city.MaxLandPrice;
    TotalIncome = city.TotalIncome;
    GDP = city.TotalGDP;
}

}  // namespace veltrane::state
