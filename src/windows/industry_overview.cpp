/*
 * Composes the data behind two industry views: one product's overview and the ranking of the
 * products. Both read the city's trade records, wrap the city and its contracts in a TradeMarket,
 * and leave the price and balance sums to TradePrices. The overview gathers every product's
 * balance first, then the chosen product's bars, lines and prices. The ranking sorts the same
 * records once for each of its nine keys. Nothing is stored between calls, so a caller composes
 * again to see new figures.
 */
#include "windows/industry_overview.h"

#include "economy/trade_manager.h"
#include "economy/trade_prices.h"
#include "economy/trade_tables.h"

#include <algorithm>

namespace veltrane::windows {
namespace {

using economy::TradePrices;

// The names come from the first 16 rows of the trade table at compile time, so the product order
// here is the table's order.
constexpr std::array<std::string_view, 16> kProducts = [] {
    std::array<std::string_view, 16> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = economy::TradeTables::TradeCategoryUnitPrice[i].name;
    return names;
}();

// Every product lies in exactly one chain, raw material first.
constexpr std::array<std::string_view, 1> kEletric{"Eletric"};
constexpr std::array<std::string_view, 1> kWater{"Water"};
constexpr std::array<std::string_view, 2> kFlour{"Grain", "Flour"};
constexpr std::array<std::string_view, 2> kCanned{"Seafood", "CannedFood"};
constexpr std::array<std::string_view, 2> kFurniture{"Planks", "Furniture"};
constexpr std::array<std::string_view, 3> kCar{"Iron", "Steel", "Car"};
constexpr std::array<std::string_view, 2> kFuel{"Oil", "Fuel"};
constexpr std::array<std::string_view, 3> kPhone{"Silicon", "Chip", "Cellphone"};
// The spans point into the constant arrays above, which last as long as the program, so
// FindIndustryList can hand them out without copying. A new chain has to be added here as well to
// be found.
constexpr std::array<std::span<const std::string_view>, 8> kChains{kEletric, kWater, kFlour, kCanned,
                                                                   kFurniture, kCar,  kFuel,  kPhone};

// Any name with "Man" somewhere in it shares one picture; the search is case-sensitive.
std::string PictureKind(std::string_view name) {
    return name.find("Man") != std::string_view::npos ? std::string("Man") : std::string(name);
}

bool IsImport(std::string_view name) {
    return name == "GovernmentImport" || name == "PeopleImport" || name == "MaterialImportCost";
}

// The sort is stable, so lines of equal amount keep the order they were added in and do not swap
// places between refreshes.
void SortLargestFirst(std::vector<IndustrySmallLine>& lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.amount > b.amount; });
}

// Where the supply comes from or the demand goes: the buildings' pictures, imports by their icon.
std::vector<IndustrySmallLine> Sources(const state::Map<std::string, float>& amounts) {
    std::vector<IndustrySmallLine> lines;
    for (const auto& [name, amount] : amounts.Get()) {
        IndustrySmallLine line{name, amount, "", ""};
        // A line gets either an icon or a building picture, and the other string stays empty.
        // Amounts of 0 are kept here, unlike in Items.
        if (name == "PeopleImport" || name == "GovernmentImport") {
            line.icon = "Import";
        } else {
            line.picture = "Building/" + PictureKind(name);
        }
        lines.push_back(std::move(line));
    }
    SortLargestFirst(lines);
    return lines;
}

// Income and cost items, each only when it is not 0.
std::vector<IndustrySmallLine> Items(std::initializer_list<std::pair<std::string_view, float>> items) {
    std::vector<IndustrySmallLine> lines;
    for (const auto& [name, amount] : items) {
        // Only an exact 0 is dropped; a negative amount stays and sorts to the end.
        if (amount == 0) continue;
        // The import test comes first, so "GovernmentImport" gets "Import" and "TradeTax" gets
        // "Tax", while a name such as "LocalSale" is its own icon.
        const std::string icon = IsImport(name) ? "Import" : name == "TradeTax" ? "Tax" : PictureKind(name);
        lines.push_back({std::string(name), amount, icon, ""});
    }
    SortLargestFirst(lines);
    return lines;
}

// Two bars against the larger of them (at least 1, so that nothing divides by 0).
void Bars(float a, float b, IndustryBar& first, IndustryBar& second) {
    // With 300 and 200 the first bar has the full height and the second two thirds of it. The
    // floor of 1 also means that 0.5 against 0 draws half a bar, not a full one.
    const float most = std::max({a, b, 1.0f});
    first = {a, a / most * kIndustryBarMaxHeight};
    second = {b, b / most * kIndustryBarMaxHeight};
}

}  // namespace

std::span<const std::string_view> OverviewProducts() { return kProducts; }

// A product in no chain gives an empty span, so callers can loop over the result without a test.
std::span<const std::string_view> FindIndustryList(std::string_view product) {
    for (const std::span<const std::string_view> chain : kChains) {
        if (std::find(chain.begin(), chain.end(), product) != chain.end()) return chain;
    }
    return {};
}

IndustryOverviewView ComposeIndustryOverview(const state::GameData& city, const economy::ContractState& contracts,
                                             std::string_view product) {
    const economy::TradeMarket market{city, contracts};
    IndustryOverviewView view;
    for (const std::string_view name : kProducts) {
        const state::TradeData* record = economy::TradeManager::GetTradeData(city, name);
        // A product without a record still adds a 0, which keeps balances[i] in step with
        // OverviewProducts()[i].
        view.balances.push_back(record ? TradePrices::GetTotalBalance(*record, market) : 0.0f);
    }
    view.totalBalance = city.TotalIndustryBalance;
    const state::TradeData* found = economy::TradeManager::GetTradeData(city, product);
    // For an unknown product the balances and the total are already filled in; the bars, lines and
    // prices keep their defaults.
    if (!found) return view;
    const state::TradeData& r = *found;
    // Imports count as supply: 300 produced and 100 imported against a demand of 200 give a full
    // bar and a half one.
    Bars(r.Production + r.Import, r.LocalDemand, view.supply, view.demand);
    // Income and cost are scaled against each other, separately from supply and demand, so heights
    // compare only within a pair.
    Bars(TradePrices::GetTotalIncome(r, market), TradePrices::GetTotalCost(r, market), view.income, view.cost);
    view.supplyLines = Sources(r.SupplyFrom_ForDisplay);
    view.demandLines = Sources(r.DemandFrom_ForDisplay);
    view.incomeLines = Items({{"Export", TradePrices::GetExportBalance(r, market)},
                              {"LocalSale", TradePrices::GetLocalBalance(r)},
                              {"TradeTax", TradePrices::CalculateTradeTax(r)}});
    view.costLines = Items({{"MaintainFee", TradePrices::GetTotalMaintainCost(r, city)},
                            {"GovernmentImport", TradePrices::GetGovernmentImportCost(r, market)}});
    view.localPrice = TradePrices::GetRealLocalPrice(r);
    view.importPrice = TradePrices::GetRealImportPrice(r, market);
    view.exportPrice = TradePrices::GetRealExportPrice(r, market);
    return view;
}

}  // namespace veltrane::windows

namespace veltrane::windows {

IndustryRanking ComposeIndustryRanking(const state::GameData& city, const economy::ContractState& contracts) {
    const economy::TradeMarket market{city, contracts};
    IndustryRanking ranking;
    // These six totals must stay in the order of the first six keys below, because they are
    // matched by index alone.
    ranking.totals = {city.TotalLocalProduce, city.TotalLocalSales,   city.TotalExportAmount,
                      city.TotalExportIncome, city.TotalImportAmount, city.TotalImportCost};
    using Key = float (*)(const state::TradeData&, const economy::TradeMarket&);
    // The lambdas capture nothing, which lets them convert to plain function pointers; whatever a
    // key needs has to come through its two parameters.
    const std::array<Key, 9> keys{
        [](const state::TradeData& r, const economy::TradeMarket&) { return r.Production; },
        [](const state::TradeData& r, const economy::TradeMarket&) { return TradePrices::GetLocalBalance(r); },
        [](const state::TradeData& r, const economy::TradeMarket&) { return r.Export; },
        [](const state::TradeData& r, const economy::TradeMarket& m) { return TradePrices::GetExportBalance(r, m); },
        [](const state::TradeData& r, const economy::TradeMarket&) { return r.Import; },
        [](const state::TradeData& r, const economy::TradeMarket& m) { return TradePrices::GetImportBalance(r, m); },
        [](const state::TradeData& r, const economy::TradeMarket&) { return TradePrices::GetRealLocalPrice(r); },
        [](const state::TradeData& r, const economy::TradeMarket& m) { return TradePrices::GetRealExportPrice(r, m); },
        [](const state::TradeData& r, const economy::TradeMarket& m) { return TradePrices::GetRealImportPrice(r, m); },
    };
    for (std::size_t l = 0; l < keys.size(); ++l) {
        // The last three keys are prices, which have no city total, so -1 stands in for it. List
        // 2, the exports, gets TotalExportAmount; list 6, the local price, gets -1.
        const float total = l < ranking.totals.size() ? ranking.totals[l] : -1.0f;
        std::vector<RankingEntry>& list = ranking.lists[l];
        for (const auto& record : *city.TradeDataList) {
            // Empty slots in the trade list are skipped, so a ranking can be shorter than that
            // list. Each key is worked out once per record here, not again during the sort.
            if (record) list.push_back({record->ProductName.str(), keys[l](*record, market), total});
        }
        // Products with equal values keep the order of TradeDataList.
        std::stable_sort(list.begin(), list.end(), [](const RankingEntry& a, const RankingEntry& b) { return a.value > b.value; });
    }
    return ranking;
}

}  // namespace veltrane::windows
