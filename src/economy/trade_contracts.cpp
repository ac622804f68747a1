/*
 * Keeps an export and an import contract for each product, moves their levels month by month and
 * prices their signing. Rebuild creates the records and shares them between the city's two lists
 * and the key dictionaries, so a change made through one is seen through the other. A signature is
 * stored twice, as the record's isSign flag and as a key in the city's signed list; Sign, Cancel
 * and ClearTradeContract change both together. UpdateUpgradePoint turns the traded amounts into
 * points, and the price formulas read the resulting level.
 */
#include "economy/trade_contracts.h"

#include "economy/trade_manager.h"
#include "economy/trade_tables.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace veltrane::economy {
namespace {

state::TradeContractData* FirstByName(const state::List<state::Ref<state::TradeContractData>>& list,
                                      std::string_view product) {
    for (const auto& contract : *list) {
        if (contract && contract->Name == product) return contract.get();
    }
    return nullptr;
}

// One side of the rebuild: new records in product order carrying over the old ones' state.
std::vector<state::Ref<state::TradeContractData>> RebuildSide(
    const state::List<state::Ref<state::TradeContractData>>& old, bool isExport,
    std::unordered_map<std::string, state::Ref<state::TradeContractData>>& byKey) {
    // Walks the price table, not the old list, so saved products missing from the table drop out
    // and new ones start with the record's default state.
    std::vector<state::Ref<state::TradeContractData>> made;
    for (const ProductPrice& product : TradeTables::TradeCategoryUnitPrice) {
        auto contract = std::make_shared<state::TradeContractData>();
        contract->Name = product.name;
        contract->IsExport = isExport;
        if (const state::TradeContractData* before = FirstByName(old, product.name)) {
            contract->Level = before->Level;
            contract->UpgradePoint = before->UpgradePoint;
            contract->isSign = before->isSign;
        }
        // The dictionary must take its share of the record before the next line moves the pointer
        // away.
        byKey.try_emplace(contract->GetNameWithExport(), contract);
        made.push_back(std::move(contract));
    }
    return made;
}

// Drops the fraction: 12900 gives 12 points and 999 gives none.
int32_t UnitsOfThousand(float amount) { return static_cast<int32_t>(amount / 1000.0f); }

void Decay(state::TradeContractData& contract) {
    contract.UpgradePoint -= TradeContractManager::UnsignedPointLoss;
    // A drop refills the points of the lower level: level 3 with 5 points falls to level 2 with
    // 200.
    if (contract.UpgradePoint <= 0) {
        contract.Level -= 1;
        const int32_t level = std::clamp<int32_t>(contract.Level, 0, 5);
        contract.UpgradePoint = TradeContractManager::UpgradePoint[static_cast<size_t>(level)];
    }
    // Applied after the points are set, so a level 1 contract that runs out passes through level
    // 0, gets 0 points and returns to level 1.
    if (contract.Level <= 1) contract.Level = 1;
}

// The clamp keeps a level outside 0 to 5 from reading past the table.
int32_t PointsToLeave(int32_t level) {
    return TradeContractManager::UpgradePoint[static_cast<size_t>(std::clamp<int32_t>(level, 0, 5))];
}

}  // namespace

int32_t TradeContractManager::GetMaxContractCount(int32_t TradeCenterLevel) {
    if (TradeCenterLevel >= 10) return 4;
    if (TradeCenterLevel >= 6) return 3;
    if (TradeCenterLevel >= 3) return 2;
    return 1;
}

// The same steps serve both limits: a level 6 trade centre allows three contracts, each up to
// level 3.
int32_t TradeContractManager::GetMaxContractLevel(int32_t TradeCenterLevel) {
    return GetMaxContractCount(TradeCenterLevel);
}

// Finds nothing until Rebuild has filled the dictionaries.
state::TradeContractData* TradeContractManager::GetData(const ContractState& contracts, std::string_view key) {
    const std::string name(key);
    if (auto found = contracts.ExportTradeContractDataDict.find(name); found != contracts.ExportTradeContractDataDict.end()) {
        return found->second.get();
    }
    if (auto found = contracts.ImportTradeContractDataDict.find(name); found != contracts.ImportTradeContractDataDict.end()) {
        return found->second.get();
    }
    return nullptr;
}

state::TradeContractData* TradeContractManager::GetExportTradeContractData(const state::GameData& city,
                                                                            std::string_view product) {
    return FirstByName(city.TradeContractDataList_Export, product);
}

state::TradeContractData* TradeContractManager::GetImportTradeContractData(const state::GameData& city,
                                                                            std::string_view product) {
    return FirstByName(city.TradeContractDataList_Import, product);
}

void TradeContractManager::Rebuild(state::GameData& city, ContractState& contracts) {
    // try_emplace leaves an existing key alone, so without clearing first the dictionaries would
    // go on pointing at the records of the previous build.
    contracts.ExportTradeContractDataDict.clear();
    contracts.ImportTradeContractDataDict.clear();
    auto exports = RebuildSide(city.TradeContractDataList_Export, true, contracts.ExportTradeContractDataDict);
    auto imports = RebuildSide(city.TradeContractDataList_Import, false, contracts.ImportTradeContractDataDict);
    // The signed list is made anew from the records' flags: product by product, the export
    // contract before the import one.
    city.TradeContractDataStringList_Sign->clear();
    // Both sides walk the same price table, so index i is the same product in each.
    for (size_t i = 0; i < exports.size(); ++i) {
        for (const auto& side : {exports[i], imports[i]}) {
            if (side->isSign) city.AddTradeContractDataList_Sign(side->GetNameWithExport());
        }
    }
    // The old lists are replaced last because RebuildSide reads levels, points and signatures from
    // them.
    city.TradeContractDataList_Export = std::move(exports);
    city.TradeContractDataList_Import = std::move(imports);
}

void TradeContractManager::UpdateUpgradePoint(state::GameData& city, bool OverMonth) {
    if (!OverMonth) return;
    for (const bool isExport : {true, false}) {
        auto& list = isExport ? city.TradeContractDataList_Export : city.TradeContractDataList_Import;
        for (const auto& contract : *list) {
            if (!contract) continue;
            const int32_t maxLevel = GetMaxContractLevel(city.TradeCenterLevel);
            if (!contract->isSign) {
                Decay(*contract);
                continue;
            }
            // A signed contract at the limit earns no points. If the limit has fallen below its
            // level, an export contract is lowered to it, while an import contract keeps its
            // level.
            if (contract->Level >= maxLevel) {
                if (isExport) contract->Level = maxLevel;
                continue;
            }
            const state::TradeData* trade = TradeManager::GetTradeData(city, contract->Name.view());
            // A product without a trade record counts as nothing traded.
            const float amount = trade ? (isExport ? trade->Export : trade->Import) : 0.0f;
            contract->UpgradePoint += UnitsOfThousand(amount);
            // At most one level a month: at level 2, 150 points and 60000 traded make 210, which
            // passes 200, so the contract reaches level 3.
            if (contract->UpgradePoint >= PointsToLeave(contract->Level)) {
                contract->Level += 1;
                // An import contract that reaches the top keeps its overflowing points.
                if (isExport || contract->Level < maxLevel) contract->UpgradePoint = 0;
            }
        }
    }
}

void TradeContractManager::ClearTradeContract(state::GameData& city) {
    city.TradeContractDataStringList_Sign->clear();
    // Goes through pointers so that the city's own lists are visited, not copies.
    for (auto* list : {&city.TradeContractDataList_Export, &city.TradeContractDataList_Import}) {
        for (const auto& contract : **list) {
            if (contract) contract->isSign = false;
        }
    }
}

float TradeContractManager::SignCostNow(const state::GameData& city, const state::TradeContractData& contract) {
    // Signing stays free in the tutorial until HaveSignTradeContract is set, which Sign itself
    // does not do.
    if (city.OpenTutorial && !city.HaveSignTradeContract) return 0.0f;
    return TradeContractWindowClass::CalSignCost(city, contract);
}

// Takes no money and does not test GetMaxContractCount.
void TradeContractManager::Sign(state::GameData& city, state::TradeContractData& contract) {
    contract.isSign = true;
    city.AddTradeContractDataList_Sign(contract.GetNameWithExport());
}

void TradeContractManager::Cancel(state::GameData& city, state::TradeContractData& contract) {
    contract.isSign = false;
    const std::string key = contract.GetNameWithExport();
    auto& keys = *city.TradeContractDataStringList_Sign;
    // Removes every occurrence of the key, so a duplicate cannot leave the contract listed as
    // signed.
    keys.erase(std::remove_if(keys.begin(), keys.end(), [&](const state::Text& k) { return k == key; }), keys.end());
}

float TradeContractWindowClass::CalContractExportAddPrice(int32_t Level, float ExportPrice) {
    const float level = static_cast<float>(Level);
    // A base part of at most 3 plus 10 % of the price per level, but at least the level itself:
    // level 3 at price 20 adds 3 + 6 = 9.
    return std::floor(std::floor(std::min(ExportPrice * 0.25f, 3.0f)) + std::max(level, (level * ExportPrice) * 0.1f));
}

float TradeContractWindowClass::CalContractImpoerMinusPrice(int32_t Level, float ImportPrice) {
    const float level = static_cast<float>(Level);
    // The level is the least reduction: level 3 at price 4 takes off 3, not 1.2; at price 20 it
    // takes off 6.
    return std::floor(std::max(level, (level * ImportPrice) * 0.1f));
}

float TradeContractWindowClass::CalSignCost(const state::GameData& city, const state::TradeContractData& contract) {
    const state::TradeData* trade = TradeManager::GetTradeData(city, contract.Name.view());
    if (!trade) return 0.0f;
    if (contract.IsExport) {
        // Level 3 at an export price of 20 costs 9 × 30000 = 270000; the import side at the same
        // figures costs 6 × 20000 = 120000.
        return CalContractExportAddPrice(contract.Level, std::floor(trade->ExportUnitPrice)) * 30000.0f;
    }
    return CalContractImpoerMinusPrice(contract.Level, std::floor(trade->ImportUnitPrice)) * 20000.0f;
}

}  // namespace veltrane::economy
