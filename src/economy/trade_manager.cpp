/*
 * Runs the city's foreign trade on the records in city.TradeDataList. RebuildTradeData fills that
 * list and the by-name index from the price table, and Update then walks the list twice. The first
 * walk sets amounts, quality and material use. Their total, set against the capacity, gives
 * city.TradePriceFactor, and the second walk prices each record with it. Update reads production
 * and demand from the city, so those figures must be current before it runs. The remaining
 * functions derive capacity, costs and the upgrade text from the trade centre's level.
 */
#include "economy/trade_manager.h"

#include "economy/difficulty.h"
#include "economy/trade_permissions.h"
#include "economy/trade_prices.h"
#include "economy/trade_tables.h"
#include "localisation/text_context.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace veltrane::economy {
namespace {

// Zero amounts never reach the record, so its supply breakdown is touched only for a real figure.
void AddSupply(state::TradeData& record, std::string_view key, float amount) {
    if (amount != 0.0f) record.ModifySupplyFrom(key, amount);
}

// One line of the upgrade text: the label looked up through services, two spaces, then the figure
// now and the figure after the upgrade.
std::string UpgradeLine(const EconomyServices& services, std::string_view label, float now, float next) {
    return services.T(label) + "  " + PlainFigure(now) + " -> " + PlainFigure(next) + "\n";
}

}  // namespace

// Scans the list in order, skipping null entries, and returns the first match. The list keeps
// ownership, so the pointer must not be held across RebuildTradeData, which replaces the records.
state::TradeData* TradeManager::GetTradeData(const state::GameData& city, std::string_view ProductName) {
    for (const auto& record : *city.TradeDataList) {
        if (record && record->ProductName == ProductName) return record.get();
    }
    return nullptr;
}

// The new list is built beside the old one and swapped in at the end, because GetTradeData still
// has to find the old records during the loop.
void TradeManager::RebuildTradeData(state::GameData& city) {
    std::vector<state::Ref<state::TradeData>> made;
    auto& index = *city.TradeDataString_To_DataDict;
    index.clear();
    for (const ProductPrice& product : TradeTables::TradeCategoryUnitPrice) {
        auto record = std::make_shared<state::TradeData>();
        record->ProductName = product.name;
        const float unit = static_cast<float>(product.unitPrice);
        record->LocalUnitPrice = unit;
        // Steel at 14, for instance, gets an export price of about 11.2 and an import price of
        // about 21. The fractions stay in the record, and TradePrices floors them on use.
        record->ExportUnitPrice = unit * TradeTables::ExportPriceRate;
        record->ImportUnitPrice = unit * TradeTables::ImportPriceRate;
        if (state::TradeData* old = GetTradeData(city, product.name)) {
            record->Production = old->Production;
            record->LocalDemand = old->LocalDemand;
            // The breakdowns move over whole: each record owns its maps.
            record->SupplyFrom = std::move(old->SupplyFrom);
            record->DemandFrom = std::move(old->DemandFrom);
            record->SupplyFrom_ForDisplay = std::move(old->SupplyFrom_ForDisplay);
            record->DemandFrom_ForDisplay = std::move(old->DemandFrom_ForDisplay);
            // Update dereferences SupplyFrom and DemandFrom without a check, so the handles go
            // through Ensure after the move.
            record->SupplyFrom.Ensure();
            record->DemandFrom.Ensure();
            record->SupplyFrom_ForDisplay.Ensure();
            record->DemandFrom_ForDisplay.Ensure();
            record->Quality = old->Quality;
            record->Export = old->Export;
            record->Import = old->Import;
            record->UseLocalMaterial = old->UseLocalMaterial;
            record->UseImportMaterial = old->UseImportMaterial;
            record->AverageProduceIncome = old->AverageProduceIncome;
        }
        // The index takes its copy first, since the next line moves the record away.
        index.insert_or_assign(std::string(product.name), record);
        made.push_back(std::move(record));
    }
    city.TradeDataList = std::move(made);
}

void TradeManager::Update(state::GameData& city, const ContractState& contracts) {
    const bool trading = city.HaveTradeCenter();
    float maxAmount = 0.0f;
    float exportSum = 0.0f;
    float importSum = 0.0f;
    float tradeSum = 0.0f;
    float productionSum = 0.0f;
    float salesSum = 0.0f;
    for (const auto& recordRef : *city.TradeDataList) {
        if (!recordRef) continue;
        state::TradeData& record = *recordRef;
        const std::string_view product = record.ProductName.view();
        record.Production = city.GetTotalProduce(product);
        record.LocalDemand = city.GetTotalDemand(product);
        // Average quality per unit produced. Without production there is nothing to divide by, and
        // the quality is 0.
        record.Quality = record.Production > 0.0f ? city.GetTotalQuality(product) / record.Production : 0.0f;
        // Cleared on every pass, so a city without a trade centre, or a forbidden product, keeps
        // no amount from the pass before.
        record.Export = 0.0f;
        record.Import = 0.0f;
        if (trading) {
            // Demand counts in whole units. With a demand of 100.7, a production of 120 exports 20
            // and a production of 80 imports 20, so a record never has both at once.
            const float demand = std::floor(record.LocalDemand);
            // A product the player forbade to export or import trades none of it that way.
            if (record.Production >= demand) {
                if (ExportAllowed(city, product)) record.Export = record.Production - demand;
            } else if (ImportAllowed(city, product)) {
                record.Import = demand - record.Production;
            }
        }
        maxAmount = std::max({maxAmount, record.Export, record.Import});
        exportSum += record.Export;
        importSum += record.Import;
        tradeSum += record.Export + record.Import;
        salesSum += TradePrices::GetLocalBalance(record);
        productionSum += record.Production;
        // Reads the production of the product's raw material. In table order each material stands
        // before the product made from it, so that figure already belongs to this pass.
        TradePrices::CalculateMaterialUse(record, city, trading);
        // Imports of these two are paid by the city, as in GetGovernmentImportCost, so their
        // supply is booked under the government's key instead of the residents'.
        const bool utility = product == "Eletric" || product == "Water";
        AddSupply(record, utility ? "GovernmentImport" : "PeopleImport", TradePrices::GetPeopleImport(record));
        AddSupply(record, "GovernmentImport", record.Import_AsMaterial);
        // The display maps are copied after both supply entries are made, so that they include
        // them.
        record.SupplyFrom_ForDisplay = *record.SupplyFrom;
        record.DemandFrom_ForDisplay = *record.DemandFrom;
    }
    city.TotalLocalProduce = productionSum;
    city.TotalLocalSales = salesSum;
    city.TotalTradeAmount = std::floor(tradeSum);

    // Without any capacity there is nothing to be over: a trade centre whose level was never
    // set prices as if it were within its capacity rather than dividing by zero.
    const float capacity = GetNowTradeCapacity(city);
    const float ratio = capacity > 0.0f ? city.TotalTradeAmount / capacity : 0.0f;
    // At level 1 with no stations the capacity is 30000. Trading 33000 gives a ratio of 1.1 and a
    // factor of about 0.1, while 30150 gives 1.005, which is under the warning rate and leaves the
    // factor at 0.
    city.TradePriceFactor = ratio >= TradeTables::TradeWarningRate ? ratio - 1.0f : 0.0f;

    // Holds a reference to the city, so the prices below see the factor just stored. A separate
    // loop is needed because the factor depends on the amounts of all records, and a material's
    // Import_AsMaterial is set while a later record is handled.
    const TradeMarket market{city, contracts};
    float exportIncome = 0.0f;
    float importCost = 0.0f;
    float industryBalance = 0.0f;
    for (const auto& recordRef : *city.TradeDataList) {
        if (!recordRef) continue;
        state::TradeData& record = *recordRef;
        exportIncome += TradePrices::GetExportBalance(record, market);
        importCost += TradePrices::GetImportBalance(record, market);
        TradePrices::CalPerProduceIncome(record, market);
        industryBalance += TradePrices::GetTotalBalance(record, market);
    }
    city.TotalExportAmount = exportSum;
    city.TotalImportAmount = importSum;
    city.TotalExportIncome = exportIncome;
    city.TotalImportCost = importCost;
    city.TotalIndustryBalance = industryBalance;
    // Covers foreign trade alone: local sales, trade tax and upkeep enter TotalIndustryBalance
    // instead.
    city.TotalTradeBalance = exportIncome - importCost;
    city.TradeAmountMax = maxAmount;
}

// The table counts in units of 10000, so level 3 gives 100000. A level outside the table gives 0,
// which Update treats as having no capacity to exceed.
float TradeManager::GetTradeCapacity(int32_t Level) {
    if (Level < 0 || static_cast<size_t>(Level) >= TradeTables::TradeCapacityList.size()) return 0.0f;
    return TradeTables::TradeCapacityList[static_cast<size_t>(Level)] * 10000.0f;
}

float TradeManager::GetNowTradeCapacity(const state::GameData& city) {
    const float base = GetTradeCapacity(city.TradeCenterLevel);
    const float stations = static_cast<float>(city.GetBlockTypeRecordCount_UnActice("LogisTransSta"));
    // Two stations at level 1 add a tenth of 30000, giving 33000. At level 0 the base is 0, and
    // stations add nothing.
    return base + std::floor(stations * 0.05f * base);
}

// Level is the one being upgraded from: going from 3 to 4 costs 300000.
float TradeManager::GetTradeCenterUpgradeCost(int32_t Level) { return static_cast<float>(Level) * 100000.0f; }

// Upkeep adds up over the levels: level 3 costs 1000 + 20000 + 30000 = 51000 before the difficulty
// rate. Levels below 1 are charged like level 1.
float TradeManager::GetTradeCenterMaintenanceCost(int32_t TradeCenterLevel, int32_t GameDifficulty) {
    float sum = 0.0f;
    for (int32_t i = 1; i <= std::max(TradeCenterLevel, 1); ++i) {
        sum += i == 1 ? 1000.0f : static_cast<float>(i) * 10000.0f;
    }
    return sum * Difficulty::MaintainCostRate(GameDifficulty);
}

float TradeManager::TradeCenterPriceUp(int32_t Level) { return static_cast<float>(Level) * 30.0f; }

std::string TradeManager::GetTradeCenterUpgradeText(const state::GameData& city, const EconomyServices& services) {
    const int32_t now = city.TradeCenterLevel;
    const int32_t next = now + 1;
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    std::string text = services.T("确定要提升贸易中心的等级吗？") + "\n";
    text += UpgradeLine(services, "等级", f(now), f(next));
    // Shows the capacity of the level alone, without the share that stations add in
    // GetNowTradeCapacity.
    text += UpgradeLine(services, "贸易额度", GetTradeCapacity(now), GetTradeCapacity(next));
    text += UpgradeLine(services, "合约数量", f(TradeContractManager::GetMaxContractCount(now)),
                        f(TradeContractManager::GetMaxContractCount(next)));
    text += UpgradeLine(services, "合约等级", f(TradeContractManager::GetMaxContractLevel(now)),
                        f(TradeContractManager::GetMaxContractLevel(next)));
    text += UpgradeLine(services, "地价提升", TradeCenterPriceUp(now), TradeCenterPriceUp(next));
    text += UpgradeLine(services, "维护费", GetTradeCenterMaintenanceCost(now, city.GameDifficulty),
                        GetTradeCenterMaintenanceCost(next, city.GameDifficulty));
    // The cost goes by the present level, the same argument GetTradeCenterUpgradeCost expects.
    text += services.T("升级花费") + "  " + PlainFigure(GetTradeCenterUpgradeCost(now)) + "\n";
    return text;
}

}  // namespace veltrane::economy
