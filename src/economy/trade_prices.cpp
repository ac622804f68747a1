/*
 * Derives the prices, incomes and costs of one trade record. Most functions only read the record,
 * building real prices from floored parts and balances from those prices. CalculateMaterialUse and
 * CalPerProduceIncome write results back, the former also into the raw material's record. Prices
 * that take a TradeMarket depend on city.TradePriceFactor, so the trade pass must set it before
 * asking for them.
 */
#include "economy/trade_prices.h"

#include "economy/trade_manager.h"
#include "economy/trade_tables.h"
#include "tables/block_static_data.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veltrane::economy {
namespace {

bool IsUtility(const state::TradeData& Data) { return Data.ProductName == "Eletric" || Data.ProductName == "Water"; }

// Contracts are keyed by product name plus direction, such as "SteelExport". A missing, null or
// unsigned contract gives null, which callers turn into a price change of 0.
const state::TradeContractData* SignedContract(const state::TradeData& Data, const TradeMarket& market,
                                               bool isExport) {
    const auto& dict =
        isExport ? market.contracts.ExportTradeContractDataDict : market.contracts.ImportTradeContractDataDict;
    const auto found = dict.find(Data.ProductName.str() + (isExport ? "Export" : "Import"));
    if (found == dict.end() || !found->second || !found->second->isSign) return nullptr;
    return found->second.get();
}

}  // namespace

float TradePrices::GetLocalDemand(const state::TradeData& Data) { return std::floor(Data.LocalDemand); }

float TradePrices::GetFuncAreaDemand(const state::TradeData& Data) {
    float sum = 0.0f;
    for (const auto& [key, amount] : *Data.DemandFrom) {
        // Matches "Res" anywhere in the key, with case.
        if (key.find("Res") != std::string::npos) sum += amount;
    }
    return sum;
}

float TradePrices::GetMaxTradeAmount(const state::TradeData& Data) { return std::max(Data.Export, Data.Import); }

float TradePrices::GetPeopleImport(const state::TradeData& Data) {
    // The material import can exceed the record's own import: 10 against 30 gives 0, not -20.
    return std::max(Data.Import - Data.Import_AsMaterial, 0.0f);
}

float TradePrices::GetRealQuality(const state::TradeData& Data) { return std::floor(Data.Quality); }

float TradePrices::GetRealLocalPrice(const state::TradeData& Data) {
    // A price of 14 at quality 25.9 gives 14 + 14 * 25 / 100 = 17.5, so 17.
    return std::floor(Data.LocalUnitPrice + Data.LocalUnitPrice * std::floor(Data.Quality) / 100.0f);
}

// Sales are capped by the smaller of production and demand, at the plain unit price without the
// quality bonus: 14 * min(100, 80.5) = 1127.
float TradePrices::GetLocalBalance(const state::TradeData& Data) {
    return std::floor(Data.LocalUnitPrice * std::min(Data.Production, Data.LocalDemand));
}

float TradePrices::CalculateTradeTax(const state::TradeData& Data) {
    if (IsUtility(Data)) return 0.0f;
    // Left unrounded, since GetTotalIncome floors the sum: 50 units at 17 give 8.5.
    return GetPeopleImport(Data) * GetRealLocalPrice(Data) * 0.01f;
}

float TradePrices::GetOriginalExportPrice(const state::TradeData& Data) { return std::floor(Data.ExportUnitPrice); }

// The fluctuation is a percentage of the floored export price. On 11, +20 gives 2 but -20 gives
// -3, because the floor rounds a loss away from zero.
float TradePrices::GetEventPrice(const state::TradeData& Data) {
    if (!Data.CurrentTradeEVent) return 0.0f;
    return std::floor(std::floor(Data.ExportUnitPrice) * Data.CurrentTradeEVent->ExportPriceFluctuation / 100.0f);
}

float TradePrices::GetContractExportPrice(const state::TradeData& Data, const TradeMarket& market) {
    const state::TradeContractData* contract = SignedContract(Data, market, true);
    if (!contract) return 0.0f;
    return TradeContractWindowClass::CalContractExportAddPrice(contract->Level, std::floor(Data.ExportUnitPrice));
}

float TradePrices::GetBaseExportPrice(const state::TradeData& Data, const TradeMarket& market) {
    return std::floor(Data.ExportUnitPrice) + GetEventPrice(Data) + GetContractExportPrice(Data, market);
}

// The deduction covers event and contract changes too: a base of 13 with a factor of 0.25 loses 3
// and leaves 10.
float TradePrices::GetPriceFactor_ExportPrice(const state::TradeData& Data, const TradeMarket& market) {
    return std::floor(GetBaseExportPrice(Data, market) * market.city.TradePriceFactor);
}

float TradePrices::GetRealExportPrice(const state::TradeData& Data, const TradeMarket& market) {
    // At twice the capacity the factor reaches 1 and the whole price is gone. Beyond that the
    // difference would turn negative, so it stops at 0.
    return std::floor(std::max(GetBaseExportPrice(Data, market) - GetPriceFactor_ExportPrice(Data, market), 0.0f));
}

float TradePrices::GetExportBalance(const state::TradeData& Data, const TradeMarket& market) {
    return std::floor(Data.Export * GetRealExportPrice(Data, market));
}

float TradePrices::GetOriginalImportPrice(const state::TradeData& Data) { return std::floor(Data.ImportUnitPrice); }

// GetRealImportPrice subtracts this, so a positive fluctuation makes the import cheaper.
float TradePrices::GetEventImportPrice(const state::TradeData& Data) {
    if (!Data.CurrentTradeEVent) return 0.0f;
    return std::floor(std::floor(Data.ImportUnitPrice) * Data.CurrentTradeEVent->ImportPriceFluctuation / 100.0f);
}

// Taken from the plain import price, before event and contract reductions, unlike the export
// deduction.
float TradePrices::GetPriceFactor_ImportPrice(const state::TradeData& Data, const TradeMarket& market) {
    return std::floor(std::floor(Data.ImportUnitPrice) * market.city.TradePriceFactor);
}

float TradePrices::GetContractImportPrice(const state::TradeData& Data, const TradeMarket& market) {
    const state::TradeContractData* contract = SignedContract(Data, market, false);
    if (!contract) return 0.0f;
    return TradeContractWindowClass::CalContractImpoerMinusPrice(contract->Level, std::floor(Data.ImportUnitPrice));
}

float TradePrices::GetRealImportPrice(const state::TradeData& Data, const TradeMarket& market) {
    // With a unit price of 21, an event of 10 percent, no contract and a factor of 0.25, this is
    // 21 - 2 - 0 + 5 = 24.
    const float price = std::floor(Data.ImportUnitPrice) - GetEventImportPrice(Data) -
                        GetContractImportPrice(Data, market) + GetPriceFactor_ImportPrice(Data, market);
    return std::floor(std::max(price, 1.0f));
}

float TradePrices::GetGovernmentImportCost(const state::TradeData& Data, const TradeMarket& market) {
    if (IsUtility(Data)) return Data.Import * GetRealImportPrice(Data, market);
    return std::floor(Data.Import_AsMaterial * GetRealImportPrice(Data, market));
}

float TradePrices::GetImportBalance(const state::TradeData& Data, const TradeMarket& market) {
    // What residents import is left out, as the city does not pay for it; it brings in trade tax
    // instead.
    return GetGovernmentImportCost(Data, market);
}

float TradePrices::GetTotalMaintainCost(const state::TradeData& Data, const state::GameData& city) {
    return std::floor(city.GetTotalMaintainCost(Data.ProductName.view()));
}

float TradePrices::GetTotalIncome(const state::TradeData& Data, const TradeMarket& market) {
    return std::floor(CalculateTradeTax(Data) + GetExportBalance(Data, market) + GetLocalBalance(Data));
}

float TradePrices::GetTotalCost(const state::TradeData& Data, const TradeMarket& market) {
    return std::floor(GetGovernmentImportCost(Data, market) + GetTotalMaintainCost(Data, market.city));
}

float TradePrices::GetTotalBalance(const state::TradeData& Data, const TradeMarket& market) {
    return GetTotalIncome(Data, market) - GetTotalCost(Data, market);
}

// Splits the maker's demand for raw material into a local and an imported part. An early return
// leaves both at 0 and the material's record untouched.
void TradePrices::CalculateMaterialUse(state::TradeData& Data, state::GameData& city, bool haveTradeCenter) {
    Data.UseLocalMaterial = 0.0f;
    Data.UseImportMaterial = 0.0f;
    const std::optional<std::string_view> materialName = TradeTables::MaterialOf(Data.ProductName.view());
    if (!materialName) return;
    state::TradeData* material = TradeManager::GetTradeData(city, *materialName);
    if (!material) return;
    // The material's DemandFrom is keyed by building, so the demand of this product is found under
    // its first producer.
    const std::string_view maker = tables::BlockStaticData::FirstProducer(Data.ProductName.view());
    float importForIndustry = 0.0f;
    const float* demanded = maker.empty() ? nullptr : material->DemandFrom->find(maker);
    if (demanded && *demanded != 0.0f) {
        float need = *demanded;
        // Residents come first. With 70 produced, 40 for residents and 50 demanded, 30 are used
        // locally and 20 are left to import. If nothing is spare, the full demand is left.
        const float spare = material->Production - GetFuncAreaDemand(*material);
        if (spare > 0.0f) {
            Data.UseLocalMaterial = std::min(spare, need);
            need = std::max(need - Data.UseLocalMaterial, 0.0f);
        }
        Data.UseImportMaterial = need;
        if (haveTradeCenter) {
            importForIndustry = need;
        } else {
            Data.UseImportMaterial = 0.0f;
        }
    }
    // Plain assignment is enough because no two products in MaterialRecord share a material. It
    // also runs without demand, which resets the figure of the last pass.
    material->Import_AsMaterial = importForIndustry;
}

// Divides income before costs, and gives 0 for a product that is not made.
void TradePrices::CalPerProduceIncome(state::TradeData& Data, const TradeMarket& market) {
    Data.AverageProduceIncome = Data.Production == 0.0f ? 0.0f : std::floor(GetTotalIncome(Data, market) / Data.Production);
}

}  // namespace veltrane::economy
