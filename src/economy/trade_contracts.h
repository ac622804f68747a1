#pragma once

#include "state/economy_records.h"
#include "state/game_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace veltrane::economy {

// The contracts by key (product + "Export" or "Import"), the same records as the city's two
// lists once they were rebuilt for the opened city; empty before.
struct ContractState {
    std::unordered_map<std::string, state::Ref<state::TradeContractData>> ExportTradeContractDataDict;
    std::unordered_map<std::string, state::Ref<state::TradeContractData>> ImportTradeContractDataDict;
};

struct TradeContractManager {
    // The points a contract needs to leave a level (index = level).
    static constexpr std::array<int32_t, 6> UpgradePoint{0, 100, 200, 300, 400, 400};
    // The points a contract loses each month while it is not signed.
    static constexpr int32_t UnsignedPointLoss = 5;

    // Contracts signed at once and the highest contract level by trade-centre level.
    static int32_t GetMaxContractCount(int32_t TradeCenterLevel);
    static int32_t GetMaxContractLevel(int32_t TradeCenterLevel);

    // The contract of a key, export side first; null when neither side holds it.
    static state::TradeContractData* GetData(const ContractState& contracts, std::string_view key);
    // The first contract of the city's list with that product; null when none.
    static state::TradeContractData* GetExportTradeContractData(const state::GameData& city, std::string_view product);
    static state::TradeContractData* GetImportTradeContractData(const state::GameData& city, std::string_view product);

    // Remakes one export and one import contract per product, in product order, keeping each
    // product's level, points and signature, and the signed list in product order.
    static void Rebuild(state::GameData& city, ContractState& contracts);
    // The monthly point step; nothing unless the date stepped into a new month.
    static void UpdateUpgradePoint(state::GameData& city, bool OverMonth);
    // Unsigns every contract (the trade centre was demolished); levels and points stay.
    static void ClearTradeContract(state::GameData& city);

    // What signing the contract costs now: nothing for the first contract of the tutorial.
    static float SignCostNow(const state::GameData& city, const state::TradeContractData& contract);
    // Signs and cancels; the commands check first.
    static void Sign(state::GameData& city, state::TradeContractData& contract);
    static void Cancel(state::GameData& city, state::TradeContractData& contract);
};

// The contract formulas, in single precision.
struct TradeContractWindowClass {
    // What a contract of the level adds to the floored export unit price.
    static float CalContractExportAddPrice(int32_t Level, float ExportPrice);
    // What a contract of the level takes off the floored import unit price.
    static float CalContractImpoerMinusPrice(int32_t Level, float ImportPrice);
    // The full price of signing the contract at its level; 0 for a name that is no product.
    static float CalSignCost(const state::GameData& city, const state::TradeContractData& contract);
};

}  // namespace veltrane::economy
