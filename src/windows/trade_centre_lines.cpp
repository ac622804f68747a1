/*
 * Turns the city's trade records into the sorted lists, texts, colours and bar sizes that the
 * trade windows show. Each function works its result out afresh from the context or its arguments,
 * so nothing is cached between calls. Prices and balances come from TradePrices, contract figures
 * from TradeContractManager, and texts are translated through the economy services. The lists of
 * pointers refer to records held elsewhere, so a caller should use them at once and not store them
 * across changes to the city.
 */
#include "windows/trade_centre_lines.h"

#include "economy/economy_commands.h"
#include "economy/economy_services.h"
#include "economy/trade_manager.h"
#include "economy/trade_prices.h"
#include "economy/trade_tables.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "kit/palette.h"
#include "localisation/language_data.h"
#include "localisation/text_markup.h"
#include "simulation/date_tool.h"
#include "windows/economy_window_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace veltrane::windows {
namespace {

using economy::TradePrices;
using localisation::ReplaceAll;

// Pairs the city with the contract state, which the export and import prices and the total balance
// need together.
economy::TradeMarket MarketOf(game::GameContext& context) {
    return economy::TradeMarket{game::CityOf(context), context.Get<economy::ContractState>()};
}

// The format must take exactly one double. A result longer than 63 characters is cut by snprintf,
// not written past the buffer.
std::string Fixed(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// Matches the order's name against a table of keys, each with a "_Down" and an "_Up" form, so at
// most one entry sorts the list. "Amount_Down" passes over Balance, sorts by the largest trade
// amount first and matches nothing after it.
std::vector<const state::TradeData*> SortedTradeData(game::GameContext& context, std::string_view sort) {
    const economy::TradeMarket market = MarketOf(context);
    std::vector<const state::TradeData*> products;
    for (const auto& product : *market.city.TradeDataList) {
        // Null entries are dropped here because the comparison below dereferences both sides.
        if (product) products.push_back(product.get());
    }
    using Key = std::function<float(const state::TradeData&)>;
    const std::pair<std::string_view, Key> keys[] = {
        {"Balance", [&](const state::TradeData& p) { return TradePrices::GetTotalBalance(p, market); }},
        {"Amount", [](const state::TradeData& p) { return TradePrices::GetMaxTradeAmount(p); }},
        {"LocalPrice", [](const state::TradeData& p) { return TradePrices::GetRealLocalPrice(p); }},
        {"ExportPrice", [&](const state::TradeData& p) { return TradePrices::GetRealExportPrice(p, market); }},
        {"ImportPrice", [&](const state::TradeData& p) { return TradePrices::GetRealImportPrice(p, market); }},
    };
    for (const auto& entry : keys) {
        // Named, not bound: a lambda may not capture a structured binding in every compiler the
        // fuzz build takes.
        const std::string_view name = entry.first;
        const Key& key = entry.second;
        const bool down = sort == std::string(name) + "_Down";
        if (!down && sort != std::string(name) + "_Up") continue;
        // Strict comparisons both ways, as the sort requires. Products with equal keys therefore
        // keep their order under "_Up" as well as "_Down": one order is not the exact reverse of
        // the other. The key is computed again for each comparison.
        std::stable_sort(products.begin(), products.end(), [&](const state::TradeData* a, const state::TradeData* b) {
            return down ? key(*a) > key(*b) : key(*a) < key(*b);
        });
    }
    return products;
}

// A product that neither exports nor imports leaves exportSide empty, its amount text blank and
// its bar at width 0. If both figures are above zero, the export side is the one shown.
TradeLineView TradeLineOf(game::GameContext& context, const state::TradeData& product) {
    const economy::TradeMarket market = MarketOf(context);
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    constexpr float kBarMaxWidth = 64;
    TradeLineView line;
    line.product = product.ProductName.str();
    line.name = services.T(line.product);
    float amount = 0;
    float base = 0;
    if (product.Export > 0) {
        line.exportSide = true;
        amount = product.Export;
        base = product.Production;
        line.amount = services.T("出口") + " " + services.ShortNum(product.Export, 2);
    } else if (product.Import > 0) {
        line.exportSide = false;
        amount = product.Import;
        base = TradePrices::GetLocalDemand(product);
        line.amount = services.T("进口") + " " + services.ShortNum(product.Import, 2);
    }
    // The bar shows the traded part of the production, or of the local demand for an import. An
    // export of 30 from a production of 120 gives 0.25 and a width of 16; anything above the base
    // stops at 64, and a base of 0 gives no bar instead of a division by zero.
    line.barWidth = base > 0 ? std::min(amount / base, 1.0f) * kBarMaxWidth : 0;
    const float capacity = economy::TradeManager::GetNowTradeCapacity(market.city);
    // The product's share of the whole capacity: an amount of 25 in a capacity of 200 reads
    // "12.5%". No capacity reads "0.0%".
    const double share = capacity > 0 ? 100.0 * TradePrices::GetMaxTradeAmount(product) / capacity : 0.0;
    line.useAmount = Fixed(share, "%.1f%%");
    const float balance = TradePrices::GetTotalBalance(product, market);
    line.balance = services.ShortNum(balance, 1);
    // A balance of exactly zero counts as not positive.
    line.balancePositive = balance > 0;
    line.localPrice = services.ShortNum(TradePrices::GetRealLocalPrice(product), 2);
    line.exportPrice = services.ShortNum(TradePrices::GetRealExportPrice(product, market), 2);
    line.importPrice = services.ShortNum(TradePrices::GetRealImportPrice(product, market), 2);
    return line;
}

// Each path must match a node of the detail panel's rows. Those ending in "/Label" belong to rows
// whose text sits in a child node, so the two sides have to be changed together.
std::vector<std::pair<std::string, std::string>> TradeDetail(game::GameContext& context, const state::TradeData& product) {
    const economy::TradeMarket market = MarketOf(context);
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    const auto row = [&](const char* path, const char* label, float value) {
        return std::pair<std::string, std::string>{path, services.T(label) + "  " + economy::PlainFigure(value)};
    };
    return {
        row("LocalProduct", "生产", product.Production),
        row("LocalDemand/Label", "需求", TradePrices::GetLocalDemand(product)),
        row("LocalUnitPrice", "单价", TradePrices::GetRealLocalPrice(product)),
        row("LocalBalance", "收入", TradePrices::GetLocalBalance(product)),
        row("Quality", "品质", TradePrices::GetRealQuality(product)),
        row("Export", "数量", product.Export),
        row("ExportUnitPrice/Label", "单价", TradePrices::GetRealExportPrice(product, market)),
        row("ExportBalance", "收入", TradePrices::GetExportBalance(product, market)),
        row("Import", "数量", product.Import),
        row("ImportUnitPrice/Label", "单价", TradePrices::GetRealImportPrice(product, market)),
        row("ImportBalance", "支出", TradePrices::GetImportBalance(product, market)),
    };
}

std::string LackOfTradeCapacityText(game::GameContext& context) {
    const state::GameData& city = game::CityOf(context);
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    const float ratio = city.TotalTradeAmount / economy::TradeManager::GetNowTradeCapacity(city);
    // Written as a negated comparison, so a ratio that is not a number takes the all-well
    // sentence.
    if (!(ratio >= economy::TradeTables::TradeWarningRate)) return services.T("贸易容量未超标，运转正常");
    // Whole percent above the capacity, rounded down. A ratio of 1.25 gives 25 for both prices; a
    // ratio of 3 gives 200 for the import rise, while the export fall stops at 100, since a price
    // cannot drop by more than itself.
    const float over = std::floor((ratio - 1) * 100);
    std::string text = services.T("贸易额度不足，进口价格上涨{X}%，出口价格下降{Y}%");
    text = ReplaceAll(std::move(text), "{X}", economy::PlainFigure(over));
    return ReplaceAll(std::move(text), "{Y}", economy::PlainFigure(std::min(over, 100.0f)));
}

economy::CapacityBar TradeCapacityBar(const state::GameData& city, float fullWidth) {
    return economy::CapacityBarOf(city.TotalTradeAmount, economy::TradeManager::GetNowTradeCapacity(city), fullWidth);
}

// The same comparison as in LackOfTradeCapacityText, so the icon and the sentence change together.
bool TradeCapacityWarning(const state::GameData& city) {
    return city.TotalTradeAmount / economy::TradeManager::GetNowTradeCapacity(city) >= economy::TradeTables::TradeWarningRate;
}

std::vector<std::pair<std::string, std::string>> TradeEventLines(game::GameContext& context) {
    const state::GameData& city = game::CityOf(context);
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& event : *city.WaitforAddEventData) {
        // Both ends count. An event starting on day 100 with a duration of 5 shows from day 100 to
        // day 105, its remaining days running from 5 down to 0.
        if (!event || city.Date < event->StartDate || city.Date > event->StartDate + event->Duration) continue;
        const std::string text = "<b>" + simulation::DateTool::returnYMDDate(event->StartDate, simulation::dateMode::YMD, localisation::LanguageOf(context).Current()) +
                                 "</b> " + services.T(event->Description.view()) + "(" + services.T("剩余天数") +
                                 economy::PlainFigure(event->StartDate + event->Duration - city.Date) + ")";
        const std::string product = event->AffectedIndustry.str();
        // One line for each product, as the window names its event nodes after the product. The
        // later event's text replaces the earlier one but keeps its place in the list.
        auto same = std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.first == product; });
        if (same == lines.end()) {
            lines.emplace_back(product, text);
        } else {
            same->second = text;  // two events of one product share its line
        }
    }
    return lines;
}

engine::Color ContractLevelColour(int level) {
    using kit::ColorData;
    switch (level) {
        case 1: return ColorData::GeneraNewColor(151, 228, 158, 1);
        case 2: return ColorData::GeneraNewColor(151, 228, 211, 1);
        case 3: return ColorData::GeneraNewColor(151, 184, 228, 1);
        case 4: return ColorData::GeneraNewColor(89, 132, 223, 1);
        case 5: return ColorData::GeneraNewColor(187, 151, 228, 1);
        // Level 0 and levels above 5 are white.
        default: return {1, 1, 1, 1};
    }
}

// The level, texts and cost describe the given contract, while the progress prefers the city's own
// record for the same product and side.
ContractLineView ContractLineOf(game::GameContext& context, const state::TradeContractData& contract) {
    using economy::TradeContractManager;
    const state::GameData& city = game::CityOf(context);
    const economy::EconomyServices& services = context.Get<economy::EconomyServices>();
    ContractLineView line;
    line.level = contract.Level;
    line.levelColour = ContractLevelColour(contract.Level);
    line.product = contract.Name.str();
    const std::string product = services.T(line.product);
    line.name = ReplaceAll(services.T(contract.IsExport ? "{ProductName}出口合约" : "{ProductName}进口合约"), "{ProductName}", product);
    // Without a trade record the value stays 0 and the description says so.
    const state::TradeData* trade = economy::TradeManager::GetTradeData(city, line.product);
    float value = 0;
    if (trade) {
        // The price is rounded down before the level's change is worked out, and the change itself
        // loses its fraction below, so the text shows a whole number.
        value = contract.IsExport
                    ? economy::TradeContractWindowClass::CalContractExportAddPrice(contract.Level, std::floor(TradePrices::GetOriginalExportPrice(*trade)))
                    : economy::TradeContractWindowClass::CalContractImpoerMinusPrice(contract.Level, std::floor(TradePrices::GetOriginalImportPrice(*trade)));
    }
    std::string description = services.T(contract.IsExport ? "{ProductName}出口单价+{Value}" : "{ProductName}进口单价-{Value}");
    description = ReplaceAll(std::move(description), "{Value}", economy::PlainFigure(std::trunc(value)));
    line.description = ReplaceAll(std::move(description), "{ProductName}", product);
    // Limits the table index to 0 to 5; the level shown to the player is not clamped.
    const std::size_t level = static_cast<std::size_t>(std::clamp(contract.Level, 0, 5));
    const state::TradeContractData* sameSide = contract.IsExport ? TradeContractManager::GetExportTradeContractData(city, line.product)
                                                                 : TradeContractManager::GetImportTradeContractData(city, line.product);
    const float need = static_cast<float>(TradeContractManager::UpgradePoint[level]);
    const float points = static_cast<float>(sameSide ? sameSide->UpgradePoint : contract.UpgradePoint);
    // 30 points of 120 give 0.25, shown as "25%". Points beyond the need stop at 1, and a level
    // that needs none counts as full.
    line.progress = need > 0 ? std::min(points / need, 1.0f) : 1.0f;
    // Must follow the line above, which it overrides: a signed contract at the highest level the
    // trade centre allows has nothing left to reach, so it shows full whatever its points.
    if (contract.Level >= TradeContractManager::GetMaxContractLevel(city.TradeCenterLevel) && contract.isSign) line.progress = 1;
    line.progressText = Fixed(std::round(line.progress * 100.0), "%.0f") + "%";
    line.signedNow = contract.isSign;
    // The free label lasts until HaveSignTradeContract is set, and only while the tutorial is
    // open.
    if (city.OpenTutorial && !city.HaveSignTradeContract) {
        line.costLabel = services.T("教程免费");
    } else {
        // Quoted from the same kind of command that the sign button runs, so the label needs no
        // cost formula of its own.
        line.costLabel = ReplaceAll(services.T("花费 {Cost}"), "{Cost}", economy::PlainFigure(game::QuoteCommand(context, economy::SignContractCommand(line.product, contract.IsExport)).cost));
    }
    return line;
}

std::vector<const state::TradeContractData*> SignedContracts(game::GameContext& context) {
    std::vector<const state::TradeContractData*> contracts;
    const economy::ContractState& state = context.Get<economy::ContractState>();
    for (const state::Text& key : *game::CityOf(context).TradeContractDataStringList_Sign) {
        // Keys without a contract are skipped, so this list can be shorter than the city's key
        // list. Slot n of the windows is entry n - 1 here.
        if (const state::TradeContractData* contract = economy::TradeContractManager::GetData(state, key.view())) contracts.push_back(contract);
    }
    return contracts;
}

}  // namespace veltrane::windows
