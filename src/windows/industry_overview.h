#pragma once

#include "economy/trade_contracts.h"
#include "state/game_data.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the industry overview shows of the sixteen traded products: each product's balance, and
// for the one selected its supply against demand, income against cost, where the supply comes
// from and the demand goes, the chain it belongs to and its three prices.
namespace veltrane::windows {

// The products in the order of the trade price table.
std::span<const std::string_view> OverviewProducts();
// The production chain that holds the product; empty for a name in none.
std::span<const std::string_view> FindIndustryList(std::string_view product);

// The overview's selection, kept for the whole run: a later city opens on the product last chosen.
struct IndustryOverviewState {
    std::string CurrentIndustry;
    bool IsCurrentPage = false;
};

// One line of the four small lists: its text key, its amount and its picture (an icon's name, or
// a building's picture "Building/...").
struct IndustrySmallLine {
    std::string key;
    float amount = 0;
    std::string icon;
    std::string picture;
};

struct IndustryBar {
    float value = 0;
    float height = 0;
};

struct IndustryOverviewView {
    // Every product's balance, in product order.
    std::vector<float> balances;
    float totalBalance = 0;
    IndustryBar supply, demand, income, cost;
    std::vector<IndustrySmallLine> supplyLines, demandLines, incomeLines, costLines;
    float localPrice = 0;
    float importPrice = 0;
    float exportPrice = 0;
};

inline constexpr float kIndustryBarMaxHeight = 200;
inline constexpr float kIndustryBarWidth = 100;

IndustryOverviewView ComposeIndustryOverview(const state::GameData& city, const economy::ContractState& contracts,
                                             std::string_view product);

}  // namespace veltrane::windows

namespace veltrane::windows {

// The ranking window's nine lists, each of every product largest first (equal keys in the trade
// list's order), and the city's six totals above them.
struct RankingEntry {
    std::string product;
    float value = 0;
    // The figure the share is of; below 0 for the price lists, which show no share.
    float total = -1;
};
struct IndustryRanking {
    // "TotalLocalAmount", "TotalLocalValue", "TotalExportAmount", "TotalExportValue",
    // "TotalImportAmount", "TotalImportValue".
    std::array<float, 6> totals{};
    std::array<std::vector<RankingEntry>, 9> lists;
};
inline constexpr std::array<std::string_view, 9> kRankingLists{"LocalAmount", "LocalValue", "ExportAmount",
                                                                "ExportValue", "ImportAmount", "ImportValue",
                                                                "LocalPrice",  "ExportPrice", "ImportPrice"};
inline constexpr std::array<std::string_view, 6> kRankingTotals{"TotalLocalAmount",  "TotalLocalValue",
                                                                 "TotalExportAmount", "TotalExportValue",
                                                                 "TotalImportAmount", "TotalImportValue"};
IndustryRanking ComposeIndustryRanking(const state::GameData& city, const economy::ContractState& contracts);

}  // namespace veltrane::windows
