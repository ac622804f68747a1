/*
 * Runs a hand-grown city through 120 months of the economy and checks its money at each month end
 * and over the whole run. Grow and Act prepare a month, then Day repeats until the month counter
 * moves. Day runs the demand pass, the trade and income hooks, the month-end settlement and
 * research, then steps the date and runs contracts and, on record days, the evaluation. The ledger
 * hook keeps a second sum beside the city's own, and the test compares the two at the end.
 */
#include "economy/budget.h"
#include "economy/economy_commands.h"
#include "economy/economy_verbs.h"
#include "economy/economy_wiring.h"
#include "economy/research_manager.h"
#include "economy_fixture.h"
#include "localisation/text_context.h"
#include "localisation/text_lookup.h"
#include "map/city_map.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/date_tool.h"
#include "simulation/demand_manager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::economy {
namespace {

using testing::EconomyFixture;

using simulation::DateTool;

// A city that grows by hand (the growth passes are not the economy's): each month a few zone
// tiles fill, and now and then a building goes up; the player acts on the economy through
// commands. The demand pass sums the month's costs, and the economy runs through the hooks it
// gives the day clock, in the clock's order.
class GrowingCity {
public:
    GrowingCity() {
        // Member initialisers run before this body, so hooks already refers to the context's clock
        // hooks when InstallEconomy is called.
        simulation::CityServices::Install(f.context, f.city, f.settings, texts)
            .AttachMap(std::move(*map::CityMap::Build(*f.city.mapData).map));
        InstallEconomy(f.context);
        f.city.mapData->MapFileName = "Ledger";
        f.city.HistoryDatas->push_back(std::make_shared<state::HistoryData>());
        start = f.city.Money;
        expected = f.city.Money;
        // The callback holds this, so a GrowingCity has to stay where it was built. expected
        // starts from the same float as Money and adds the reported amounts in turn, which is why
        // the test can compare the two exactly.
        f.context.Get<MoneyState>().hooks.ledger = [this](float amount) {
            expected += amount;
            ++changes;
        };
    }

    void Grow(int32_t month) {
        static constexpr const char* kZones[][2] = {{"Res", "Low"}, {"Com", "Low"}, {"Man", "Low"}, {"Office", "Mid"}};
        for (int32_t i = 0; i < 4; ++i) {
            // Zone tiles take ids 0 to 479 over the 120 months and buildings 600 to 642, so no id
            // is built twice.
            const int32_t id = 4 * month + i;
            state::TileData& tile = f.Build(id, kZones[i][0], kZones[i][1]);
            tile.MayorScore = 30.0f + static_cast<float>((month * 7 + i * 13) % 70);
            tile.PopulationStatic = 150.0f + static_cast<float>(month % 9) * 10.5f;
            tile.OutForWork = tile.PopulationStatic * 0.45f;
            tile.ComeForLowWork = 40.0f + static_cast<float>(month % 5);  // the demand pass's TotalWorker
            tile.LocalCom = 60.5f;
            tile.LocalGood = 80.25f;
            tile.LocalOffice = 33.3f;
            (*tile.SatisfactionDic)["ComGood"] = static_cast<float>((month * 11) % 101);
        }
        static constexpr const char* kBuildings[] = {"ThermalPowSta", "ResearchLab", "TradeCenter", "BusStop",
                                                     "WaterPlant",    "SmallBank",   "Police",      "LogisTransSta"};
        // Buildings go up in months 0, 6, 12 and so on to 42; the bound of 8 keeps the index
        // inside kBuildings. The laboratory stands from month 6 and the trade centre from month
        // 12, ahead of the research command in month 19 and the contract in month 31.
        if (month % 6 == 0 && month / 6 < 8) {
            const std::string type = kBuildings[month / 6];
            state::TileData& building = f.Build(600 + month, type);
            building.TotalWork = 50;  // the demand pass makes its work rate 0.8
            building.ComeForLowWork = 40;
            building.MayorScore = 60;
            if (type == "TradeCenter") f.city.TradeCenterLevel = 1;
            if (type == "ResearchLab") testing::OpenResearchLab(f.city, 600 + month);
        }
        f.city.AverageLandPrice = 500.0f + static_cast<float>(month) * 25.5f;
        f.city.NowCityLevel = std::min(11, month / 6);
        f.city.TotalLandPrice = static_cast<float>(month) * 5000.0f;
        f.city.mapData->Population = static_cast<float>(month) * 600.0f;
        f.city.mapData->HaveBuildTileCount = 4 * (month + 1);
        (*f.city.TotalProduceDict)["Grain"] = 100.0f * static_cast<float>(month);
        (*f.city.TotalDemandDict)["Water"] = 55.5f * static_cast<float>(month);
        (*f.city.TotalDemandDict)["Steel"] = 20.0f * static_cast<float>(month);
        (*f.city.TotalMaintainCostDict)["Grain"] = 1000;
    }

    void Act(int32_t month) {
        const std::vector<std::string> plan[] = {
            {"loan 1"}, {"research Tunnel"}, {"contract sign Grain export"}, {"repay 1"}, {"officer on"},
            {"loan 2", "loan 3"}, {"research upgrade-lab", "research Matou"},
            {"tradecentre upgrade", "contract cancel Grain export"}, {"buy Money20W"}, {"officer off"},
        };
        // Commands run once a year: month 7 takes plan[0], month 19 plan[1], and month 115
        // plan[9], so ten years use each entry once. Their order matters: loan 1 is taken before
        // it is repaid, and the contract signed before it is cancelled.
        if (month % 12 != 7) return;
        for (const std::string& words : plan[static_cast<size_t>(month / 12) % std::size(plan)]) {
            game::CommandParse parsed = verbs.Parse(testing::Words(words));
            ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(parsed)) << words;
            if (auto refused = game::RunCommand(f.context, *std::get<std::unique_ptr<game::Command>>(parsed)).refusal) {
                ADD_FAILURE() << words << ": " << refused->alertKey << " " << refused->detail << " money " << f.city.Money;
                ++refusals;
            }
        }
    }

    void Day() {
        // Worked out before the date moves: true on the last day of a month, when tomorrow's month
        // number differs. Steps after the change of date still need it.
        const bool overMonth = DateTool::returnYMDInt(f.city.Date)[1] != DateTool::returnYMDInt(f.city.Date + 1.0f)[1];
        hooks.AchieveManager.CheckComplete();
        DemandPass();
        hooks.TradeManager.Update();
        hooks.IncomeManager.UpdateBefore();
        for (const auto& tile : *f.city.mapData->TileDataList) {
            if (hooks.IncomeManager.IsValidTile(*tile)) hooks.IncomeManager.Update(*tile);
        }
        hooks.IncomeManager.UpdateLater();
        if (overMonth) {
            // Compared before the loan settlement and the payout, while Balance is still as the
            // passes left it.
            CheckBalanceLines();
            hooks.LoanWindowClass.CalLoanSettlement();
            hooks.MoneyTool.MoneyChange(f.city.Balance);
            hooks.OfficerWindowClass.SetSalary_Sent(f.city.TotalOfficerCost);
        }
        hooks.ResearchManager.Update(overMonth);
        f.city.Date += 1.0f;
        hooks.TradeContractManager.UpdateUpgradePoint(overMonth);
        if (DateTool::IsFourYearlyRecordDay(f.city.Date)) {
            auto snapshot = std::make_shared<state::HistoryData>();
            snapshot->RecordData(f.city);
            f.city.HistoryDatas->push_back(std::move(snapshot));
            // Noted after the snapshot is stored and just before EvaluateLatest, so that the one
            // further ledger entry can only come from the evaluation.
            const size_t paid = changes;
            hooks.Evaluation.EvaluateLatest();
            EXPECT_EQ(changes, paid + 1) << "the evaluation pays its reward";
            ++evaluations;
        }
        if (overMonth) ++months;
    }

    void DemandPass() {
        simulation::DemandManager& demand = f.context.Get<simulation::DemandManager>();
        demand.UpdateInit(f.context, f.city);
        for (const auto& tile : *f.city.mapData->TileDataList) {
            if (simulation::DemandManager::IsValidTile(*tile)) demand.Update(f.context, f.city, tile, true);
        }
        demand.UpdateCal(f.context, f.city);
    }

    void CheckBalanceLines() {
        float sum = 0.0f;
        // The tolerance grows with the absolute amounts, not with the sum: lines of 1000 and -900
        // sum to 100 but were rounded at the size of 1900, which allows about 0.0018.
        float size = 0.0f;
        for (const BudgetLine& line : f.context.Get<BudgetState>().balance) {
            sum += line.amount;
            size += std::fabs(line.amount);
        }
        // The lines are the same figures, summed in another order than the passes summed them.
        EXPECT_NEAR(sum, f.city.Balance, size * 8 * FLT_EPSILON) << "month " << months;
    }

    // Members are built in this order: f has to precede hooks, which is fetched from its context,
    // and lookup has to precede texts.
    EconomyFixture f;
    localisation::TextLookup lookup{localisation::GeneratedTextTables()};
    localisation::TextContext texts{lookup, "SC"};
    simulation::ClockHooks& hooks = f.context.Get<simulation::ClockHooks>();
    game::CommandVerbs verbs = [] {
        game::CommandVerbs v;
        RegisterEconomyVerbs(v);
        return v;
    }();
    float start = 0.0f;
    float expected = 0.0f;
    int32_t months = 0;
    int32_t evaluations = 0;
    int32_t changes = 0;
    int32_t refusals = 0;
};

TEST(TenYears, EveryBalanceIsItsLinesAndEveryChangeOfMoneyIsInTheLedger) {
    GrowingCity g;
    while (g.months < 120) {
        // Kept apart because Day raises months on the last day, which ends the inner loop.
        const int32_t month = g.months;
        g.Grow(month);
        g.Act(month);
        while (g.months == month) g.Day();
    }
    EXPECT_EQ(g.evaluations, 2);
    EXPECT_EQ(g.f.city.Money, g.expected);
    EXPECT_NE(g.f.city.Money, g.start);
    EXPECT_GT(g.changes, 120);
    EXPECT_EQ(g.refusals, 0);
    EXPECT_GT(g.f.city.TotalExportIncome, 0);
    EXPECT_TRUE(ResearchManager::ResearchFinishCheck("Tunnel", g.f.city, g.f.settings));
}

}  // namespace
}  // namespace veltrane::economy
