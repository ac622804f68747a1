#pragma once

#include "economy/economy_services.h"
#include "economy/trade_contracts.h"
#include "state/economy_records.h"
#include "state/game_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrane::economy {

// The city's foreign trade: the sixteen trade records, the trade pass and the trade centre.
struct TradeManager {
    // The product's record in the city's list; null for a name that is no product.
    static state::TradeData* GetTradeData(const state::GameData& city, std::string_view ProductName);

    // Remakes the sixteen records in product order with the table's prices, carrying over the
    // amounts and breakdowns of the old records (records of other names are dropped).
    static void RebuildTradeData(state::GameData& city);

    // The trade pass: exports and imports of every product, the material imports of industry,
    // the price factor of the trade capacity and the city's trade totals.
    static void Update(state::GameData& city, const ContractState& contracts);

    static float GetTradeCapacity(int32_t Level);
    // The capacity of the city's level with 5 % more per running logistics station.
    static float GetNowTradeCapacity(const state::GameData& city);
    static float GetTradeCenterUpgradeCost(int32_t Level);
    static float GetTradeCenterMaintenanceCost(int32_t TradeCenterLevel, int32_t GameDifficulty);
    // The land-price bonus of the trade centre.
    static float TradeCenterPriceUp(int32_t Level);
    // The text of the upgrade confirmation, in the player's language.
    static std::string GetTradeCenterUpgradeText(const state::GameData& city, const EconomyServices& services);
};

}  // namespace veltrane::economy
