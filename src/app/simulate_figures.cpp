/*
 * Turns the city as it stands into one JSON object, the month line that a simulate run prints at a
 * month's end and once more when the run is over. MonthLine works out the growth figures once,
 * bundles them with the city and the context, and hands that bundle to each reader in the
 * MonthFigures table. The readers take values straight from the bundle or go through the small
 * helpers above the table, which shape nested objects and guard the divisions. Json keeps
 * insertion order, so the order of the table is the order of the printed keys.
 */
#include "simulate_figures.h"

#include "economy/budget.h"
#include "economy/economy_services.h"
#include "economy/loans.h"
#include "economy/research_manager.h"
#include "economy/trade_manager.h"
#include "simulation/date_tool.h"

namespace veltrane::app {
namespace {

using Json = nlohmann::ordered_json;

// The table below asks for part 0 as the year, 1 as the month and 2 as the day.
int32_t DatePart(const state::GameData& city, std::size_t part) {
    return simulation::DateTool::returnYMDInt(city.Date)[part];
}

float PollutionAverage(const state::GameData& city) {
    // A city with no built tiles reports 0, since a division by zero would give a value that JSON
    // cannot hold. With a total of 30 over 12 tiles the average is 2.5.
    const int32_t built = city.mapData->HaveBuildTileCount;
    return built > 0 ? city.TotalPollution / static_cast<float>(built) : 0.0f;
}

Json ByWealth(const simulation::WealthFigures& figures) {
    return {{"low", figures.low}, {"mid", figures.mid}, {"high", figures.high}};
}

// Goods demand is a single number; the other three are split into low, mid and high wealth.
Json Demand(const simulation::GrowthFigures& growth) {
    return {{"residential", ByWealth(growth.residentialDemand)},
            {"commercial", ByWealth(growth.commercialDemand)},
            {"goods", growth.goodsDemand},
            {"office", ByWealth(growth.officeDemand)}};
}

Json Supply(const simulation::SupplyFigures& figures) { return {{"supply", figures.supply}, {"use", figures.use}}; }

// The lines of the balance by name; they sum to the balance.
Json BudgetLines(const MonthSource& source) {
    Json lines = Json::object();
    for (const economy::BudgetLine& line : economy::Budget::BalanceLines(source.city, source.context.Get<economy::BudgetState>())) {
        // Assigning by name means that a repeated name would keep just the later amount, so the
        // names must differ for the printed lines to sum to the balance.
        lines[std::string(line.name)] = line.amount;
    }
    return lines;
}

Json Loans(const state::GameData& city) {
    return {{"count", economy::LoanWindowClass::RunningLoanCount(city)}, {"owed", economy::LoanWindowClass::OwedPrincipal(city)}};
}

float TradeCapacityUsed(const state::GameData& city) {
    const float capacity = economy::TradeManager::GetNowTradeCapacity(city);
    // A fraction, not a percentage: 30 traded against a capacity of 120 gives 0.25. It is not
    // capped at 1, and without capacity it is 0 whatever was traded.
    return capacity > 0 ? city.TotalTradeAmount / capacity : 0.0f;
}

// Each product's export and import of the last trade pass.
Json Trade(const state::GameData& city) {
    Json products = Json::object();
    for (const auto& record : *city.TradeDataList) {
        // Empty records are skipped. The product's name is the key, so of two records for one
        // product the later would show.
        if (record) products[record->ProductName.str()] = {{"export", record->Export}, {"import", record->Import}};
    }
    return products;
}

// The head of the research queue and how far it has come (0 to 1).
Json Research(const MonthSource& source) {
    const state::GameData& city = source.city;
    // An empty queue still yields both keys, so whoever parses the line finds the same shape in
    // either case.
    if (city.ResearchSequence->empty()) return {{"item", ""}, {"progress", 0}};
    const std::string item = city.ResearchSequence->front().str();
    const state::ResearchData* project = economy::ResearchManager::FindResearchData(city, item);
    // An item without a matching project gets 0 days, and the test for days above 0 on the next
    // line then also keeps a null project from being dereferenced. With 15 days got of 60 needed,
    // progress is 0.25.
    const float days = project ? economy::ResearchManager::GetRealDaysNeed(project->DaysNeed, city, economy::SettingsOf(source.context)) : 0;
    return {{"item", item}, {"progress", days > 0 ? project->DaysGot / days : 0.0f}};
}

}  // namespace

// A figure is one line here.
const std::vector<MonthFigure>& MonthFigures() {
    // Built on the first call and shared from then on; the readers capture nothing and work from
    // the source they are handed. Names must be distinct, because MonthLine assigns by name and a
    // second use would overwrite the first value.
    static const std::vector<MonthFigure> figures = {
        {"date", [](const MonthSource& s) { return Json(s.city.Date); }},
        {"year", [](const MonthSource& s) { return Json(DatePart(s.city, 0)); }},
        {"month", [](const MonthSource& s) { return Json(DatePart(s.city, 1)); }},
        {"day", [](const MonthSource& s) { return Json(DatePart(s.city, 2)); }},
        {"money", [](const MonthSource& s) { return Json(s.city.Money); }},
        {"balance", [](const MonthSource& s) { return Json(s.city.Balance); }},
        {"population", [](const MonthSource& s) { return Json(s.growth.population); }},
        {"landPriceAverage", [](const MonthSource& s) { return Json(s.city.AverageLandPrice); }},
        {"pollutionAverage", [](const MonthSource& s) { return Json(PollutionAverage(s.city)); }},
        {"jobs", [](const MonthSource& s) { return Json(s.growth.jobs); }},
        {"workers", [](const MonthSource& s) { return Json(s.growth.workers); }},
        {"unemployed", [](const MonthSource& s) { return Json(s.growth.unemployed); }},
        {"demand", [](const MonthSource& s) { return Demand(s.growth); }},
        {"electricity", [](const MonthSource& s) { return Supply(s.growth.electricity); }},
        {"water", [](const MonthSource& s) { return Supply(s.growth.water); }},
        {"students", [](const MonthSource& s) { return Json(s.growth.students); }},
        {"satisfaction", [](const MonthSource& s) { return Json(s.growth.satisfaction); }},
        {"gdp", [](const MonthSource& s) { return Json(s.growth.gdp); }},
        {"income", [](const MonthSource& s) { return Json(s.city.TotalIncome); }},
        {"expenses", [](const MonthSource& s) { return Json(s.city.TotalCost); }},
        {"budget", [](const MonthSource& s) { return BudgetLines(s); }},
        {"loans", [](const MonthSource& s) { return Loans(s.city); }},
        {"tradeCapacityUsed", [](const MonthSource& s) { return Json(TradeCapacityUsed(s.city)); }},
        {"trade", [](const MonthSource& s) { return Trade(s.city); }},
        {"research", [](const MonthSource& s) { return Research(s); }},
        {"developmentPoints", [](const MonthSource& s) { return Json(s.city.CityDevPoint); }},
    };
    return figures;
}

Json MonthLine(const state::GameData& city, game::GameContext& context) {
    // FiguresOf runs once per line, so population, jobs, demand and the other growth keys come
    // from the same calculation. The source refers to the city and the context without owning them
    // and lasts only for this call.
    const MonthSource source{city, context, simulation::FiguresOf(city)};
    Json line = Json::object();
    for (const MonthFigure& figure : MonthFigures()) line[std::string(figure.name)] = figure.read(source);
    return line;
}

}  // namespace veltrane::app
