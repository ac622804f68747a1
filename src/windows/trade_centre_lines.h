#pragma once

#include "economy/trade_capacity_bar.h"
#include "economy/trade_contracts.h"
#include "engine/math.h"
#include "game/game_context.h"
#include "state/economy_records.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the trade centre window and the contract window show of the city's trade.
namespace veltrane::windows {

// The ten orders of the product list, as the sort window offers them.
inline constexpr std::array<std::string_view, 10> kTradeSortTypes{
    "Balance_Down", "Balance_Up", "Amount_Down", "Amount_Up", "LocalPrice_Down",
    "LocalPrice_Up", "ExportPrice_Down", "ExportPrice_Up", "ImportPrice_Down", "ImportPrice_Up"};

// The city's products in that order; equal keys keep product order, and an unknown order is
// product order.
std::vector<const state::TradeData*> SortedTradeData(game::GameContext& context, std::string_view sort);

// One product's line of the list.
struct TradeLineView {
    std::string product;
    std::string name;
    // The export or the import side, whichever the product trades (export first), with its
    // label and the small bar's width.
    std::optional<bool> exportSide;
    std::string amount;
    float barWidth = 0;
    std::string useAmount;
    std::string balance;
    bool balancePositive = false;
    std::string localPrice, exportPrice, importPrice;
};
TradeLineView TradeLineOf(game::GameContext& context, const state::TradeData& product);

// The detail panel's texts by their element's path.
std::vector<std::pair<std::string, std::string>> TradeDetail(game::GameContext& context, const state::TradeData& product);

// The capacity sentence: the overload with its price changes, or all well.
std::string LackOfTradeCapacityText(game::GameContext& context);
// The capacity bar of `fullWidth` and whether its warning icon is lit.
economy::CapacityBar TradeCapacityBar(const state::GameData& city, float fullWidth);
bool TradeCapacityWarning(const state::GameData& city);

// The texts of the pending trade events, by the product each line is named after.
std::vector<std::pair<std::string, std::string>> TradeEventLines(game::GameContext& context);

// A contract line as SetBaseInfo fills it.
struct ContractLineView {
    int level = 1;
    engine::Color levelColour{1, 1, 1, 1};
    std::string product;
    std::string name;
    std::string description;
    float progress = 0;
    std::string progressText;
    bool signedNow = false;
    std::string costLabel;
};
ContractLineView ContractLineOf(game::GameContext& context, const state::TradeContractData& contract);
engine::Color ContractLevelColour(int level);
// The signed contracts in slot order.
std::vector<const state::TradeContractData*> SignedContracts(game::GameContext& context);

}  // namespace veltrane::windows
