#pragma once

#include "economy/trade_contracts.h"
#include "state/economy_records.h"
#include "state/game_data.h"

namespace veltrane::economy {

// What a product's prices depend on besides its own record: the city's price factor and
// upkeep per product, and the signed contracts.
struct TradeMarket {
    const state::GameData& city;
    const ContractState& contracts;
};

// The amounts, prices and balances of one product's trade record: the one definition of
// every trade price of the game. Floors round towards minus infinity, in single precision.
struct TradePrices {
    static float GetLocalDemand(const state::TradeData& Data);
    // The residents' part of the demand (keys holding "Res").
    static float GetFuncAreaDemand(const state::TradeData& Data);
    static float GetMaxTradeAmount(const state::TradeData& Data);
    // Imports the residents buy themselves.
    static float GetPeopleImport(const state::TradeData& Data);
    static float GetRealQuality(const state::TradeData& Data);

    // The unit price raised by the whole quality percentage.
    static float GetRealLocalPrice(const state::TradeData& Data);
    static float GetLocalBalance(const state::TradeData& Data);
    // 1 % of the value of what residents import; none on power and water.
    static float CalculateTradeTax(const state::TradeData& Data);

    static float GetOriginalExportPrice(const state::TradeData& Data);
    static float GetEventPrice(const state::TradeData& Data);
    static float GetContractExportPrice(const state::TradeData& Data, const TradeMarket& market);
    static float GetBaseExportPrice(const state::TradeData& Data, const TradeMarket& market);
    // The over-capacity deduction.
    static float GetPriceFactor_ExportPrice(const state::TradeData& Data, const TradeMarket& market);
    static float GetRealExportPrice(const state::TradeData& Data, const TradeMarket& market);
    static float GetExportBalance(const state::TradeData& Data, const TradeMarket& market);

    static float GetOriginalImportPrice(const state::TradeData& Data);
    static float GetEventImportPrice(const state::TradeData& Data);
    // The over-capacity surcharge.
    static float GetPriceFactor_ImportPrice(const state::TradeData& Data, const TradeMarket& market);
    static float GetContractImportPrice(const state::TradeData& Data, const TradeMarket& market);
    // Never below 1.
    static float GetRealImportPrice(const state::TradeData& Data, const TradeMarket& market);
    // What the city pays: power and water imports in full, of other products the raw
    // material its industry imports.
    static float GetGovernmentImportCost(const state::TradeData& Data, const TradeMarket& market);
    static float GetImportBalance(const state::TradeData& Data, const TradeMarket& market);

    static float GetTotalMaintainCost(const state::TradeData& Data, const state::GameData& city);
    static float GetTotalIncome(const state::TradeData& Data, const TradeMarket& market);
    static float GetTotalCost(const state::TradeData& Data, const TradeMarket& market);
    static float GetTotalBalance(const state::TradeData& Data, const TradeMarket& market);

    // The local and imported material a processed product uses, and its material's import
    // for industry (only with a working trade centre).
    static void CalculateMaterialUse(state::TradeData& Data, state::GameData& city, bool haveTradeCenter);
    // What one unit of production earns the city.
    static void CalPerProduceIncome(state::TradeData& Data, const TradeMarket& market);
};

}  // namespace veltrane::economy
