#include "economy/economy_services.h"
#include "economy/money_tool.h"
#include "engine/scene_manager.h"
#include "game/trace.h"
#include "map/map_hooks.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/date_manager.h"
#include "simulation/density_manager.h"
#include "simulation/growth_figures.h"
#include "simulation/growth_hooks.h"
#include "simulation/growth_passes.h"
#include "simulation/satisfaction_manager.h"
#include "startup/headless_city_run.h"
#include "state/deep_copy.h"
#include "state/save_codec.h"
#include "support/starter_town.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

TEST(HeadlessRun, TheMonthStartAfterADate) {
    struct Case {
        float date;
        float next;
    };
    const std::vector<Case> cases{{0, 32}, {1, 32}, {31, 32}, {32, 61}, {60, 61}, {340, 367}, {366, 367},
                                  {367, 398}, {426, 457}, {1461, 1462}, {1462, 1493}, {2922, 2923}};
    for (const Case& c : cases) EXPECT_EQ(HeadlessCityRun::NextMonthStart(c.date), c.next) << c.date;
}

// Two games in one process trace each to its own sink: played side by side, frame by frame, each
// traces exactly what it traces when it plays alone.
TEST(HeadlessRun, TwoRunsSideBySideTraceEachToItsOwnSink) {
    // Each run founds a town of its own (a city's records are shared by copies).
    struct Traced {
        explicit Traced(const testing::StarterTown& town = testing::MakeStarterTown()) : run(town.city) {
            run.EveryContext([this](game::GameContext& context) {
                context.Get<game::TraceSink>().SetWriter([this](std::string_view line) { lines.emplace_back(line); });
            });
            EXPECT_FALSE(run.Build());
            EXPECT_EQ(testing::FoundStarterTown(run, town), std::vector<std::string>{});
        }
        HeadlessCityRun run;
        std::vector<std::string> lines;
    };
    std::vector<std::string> alone;
    int64_t frames = 0;
    {
        Traced solo;
        const int64_t founded = solo.run.Frames();
        ASSERT_TRUE(solo.run.RunUntil(solo.run.City().Date + 60));
        frames = solo.run.Frames() - founded;
        alone = solo.lines;
    }
    ASSERT_GT(alone.size(), 10u);

    Traced first;
    Traced second;
    for (int64_t i = 0; i < frames; ++i) {
        first.run.Frame();
        second.run.Frame();
    }
    EXPECT_EQ(first.lines, alone);
    EXPECT_EQ(second.lines, alone);
}

// The clock's economy and growth, as the scene build gives them; every one is filled.
TEST(HeadlessRun, TheSceneBuildGivesTheClockTheGrowthPassesAndTheEconomy) {
    HeadlessCityRun run(testing::MakeStarterTown().city);
    ASSERT_FALSE(run.Build());
    game::GameContext& context = run.Context();
    const simulation::GrowthPasses& passes = context.Get<simulation::GrowthPasses>();
    const simulation::ClockHooks& clock = context.Get<simulation::ClockHooks>();
    const simulation::GrowthHooks& growth = context.Get<simulation::GrowthHooks>();
    const map::EconomyQueries& queries = context.Get<map::EconomyQueries>();
    const economy::EconomyHooks& economy = context.Get<economy::EconomyServices>().hooks;
    const std::vector<std::pair<std::string, bool>> filled{
        {"WorkManager", passes.WorkManager.Update_Pre && passes.WorkManager.IsValidTile && passes.WorkManager.CalEnoughTiles &&
                            passes.WorkManager.Update_After},
        {"residents, industry, commerce, offices",
         passes.PopulationManager_V2.Update && passes.ManManager_V2.Update && passes.ComManager_V2.Update && passes.OfficeManager.Update},
        {"EduManager", passes.EduManager.Update && passes.EduManager.CalStudentAndUpdateEduLevel},
        {"SatisfactionManager", passes.SatisfactionManager.UpdateBuildIngUnlockState && passes.SatisfactionManager.IsValidTile &&
                                    passes.SatisfactionManager.Update},
        {"ProduceManager", passes.ProduceManager.Update_Pre && passes.ProduceManager.IsValidTile && passes.ProduceManager.Update &&
                               passes.ProduceManager.Update_Finish},
        {"month end", clock.LoanWindowClass.CalLoanSettlement && clock.MoneyTool.MoneyChange &&
                          clock.OfficerWindowClass.SetSalary_Sent && clock.OfficerWindowClass.Salary},
        {"every day", clock.ResearchManager.Update && clock.TradeContractManager.UpdateUpgradePoint},
        {"every pass", static_cast<bool>(clock.AchieveManager.CheckComplete)},
        {"trade and income", clock.TradeManager.Update && clock.IncomeManager.UpdateBefore && clock.IncomeManager.IsValidTile &&
                                 clock.IncomeManager.Update && clock.IncomeManager.UpdateLater},
        {"the demand pass's costs", clock.ResearchManager.ResearchCostCheck && clock.Budget.RecordCosts && growth.GetMaintainCostByTile},
        {"the evaluation", static_cast<bool>(clock.Evaluation.EvaluateLatest)},
        {"GDP", growth.GetGDPBonusLevel && growth.GetIndustryType && growth.GetMaxIndustryGDP},
        {"research", growth.ResearchEffect && growth.ResearchFinished && queries.ResearchEffect && queries.ResearchLabPriceUp &&
                         queries.TradeCenterPriceUp},
        {"the map's answers", growth.ReturnLandPriceRaid && growth.ReturnLandPriceRaidRange && growth.AllBuildingsUnlocked},
        {"the economy's own", economy.alert && economy.tileEffects && economy.landPriceAround && economy.saveSettings &&
                                  economy.secretarySays},
        {"the HUD after a change of money", static_cast<bool>(context.Get<economy::MoneyState>().hooks.refreshHud)},
    };
    for (const auto& [what, ok] : filled) EXPECT_TRUE(ok) << what;
}

// A city opened into a context starts as in a new game: nothing of the passes' state before stays.
TEST(HeadlessRun, AGameSceneForgetsTheRunningStateOfTheCityBefore) {
    HeadlessCityRun run(testing::MakeStarterTown().city);
    ASSERT_FALSE(run.Build());
    game::GameContext& context = run.Context();
    context.Get<simulation::SatisfactionState>().MayorScore_LowTileList = {7, 8};
    context.Get<simulation::DensityManager>().AutoUpgradeDate.insert_or_assign("LowRes", 90.0f);
    ASSERT_FALSE(run.Build());
    EXPECT_TRUE(context.Get<simulation::DensityManager>().AutoUpgradeDate.empty());
    // The first continuous cycle of the new scene may already have scored the town's tiles.
    for (const int32_t id : context.Get<simulation::SatisfactionState>().MayorScore_LowTileList) {
        EXPECT_NE(id, 7);
        EXPECT_NE(id, 8);
    }
}

// The tourism run matches tourists with hotels every frame once the city is built, paused or not.
TEST(HeadlessRun, TourismRunsEveryFrameWhateverTheClockDoes) {
    state::GameData town = testing::MakeStarterTown().city;
    int32_t shop = -1;
    int32_t hotel = -1;
    for (const auto& tile : *town.mapData->TileDataList) {
        if (tile->TerrainType != "Plain") continue;
        if (shop < 0) {
            shop = tile->ID;
        } else if (hotel < 0) {
            hotel = tile->ID;
        }
    }
    state::TileData& store = *town.mapData->ReturnTileByID(shop);
    store.BlockType = "Com";
    store.WealthLevel = "Low";
    store.LocalCom = 1259;
    town.ChangeBlockTypeRecordDict("Com", shop, true);
    town.mapData->ReturnTileByID(hotel)->BlockType = "MidHotel";
    town.ChangeBlockTypeRecordDict("MidHotel", hotel, true);
    HeadlessCityRun run(std::move(town));
    ASSERT_FALSE(run.Build());
    run.City().GamePause = true;
    run.Frame();
    EXPECT_EQ(run.City().mapData->ReturnTileByID(shop)->TouristMax, 125);
    EXPECT_EQ(run.City().mapData->ReturnTileByID(hotel)->LocalHotel, 1600);
    EXPECT_GE(run.City().TotalTouristMax, 125);
}

// A run resumed at month starts plays every month in a game context of its own, built from the
// city's save content, and the hooks it is given reach every one of them.
TEST(HeadlessRun, AResumingRunPlaysEachMonthInAContextOfItsOwn) {
    const testing::StarterTown town = testing::MakeStarterTown();
    HeadlessCityRun run(town.city, true);
    std::vector<float> monthEnds;
    std::vector<const game::GameContext*> contexts;
    run.EveryContext([&](game::GameContext& context) {
        contexts.push_back(&context);
        context.Get<simulation::ClockHooks>().DayEnded = [&](const simulation::DayStep& day) {
            if (day.overMonth) monthEnds.push_back(day.date);
        };
    });
    ASSERT_FALSE(run.Build());
    EXPECT_EQ(testing::FoundStarterTown(run, town), std::vector<std::string>{});
    std::vector<std::string> logged;
    run.LogTo([&logged](std::string_view line) { logged.emplace_back(line); });
    ASSERT_TRUE(run.RunUntil(100));
    EXPECT_EQ(monthEnds, (std::vector<float>{32, 61, 92}));
    EXPECT_EQ(contexts.size(), 4u);  // the first, and one at each month start before day 100
    // The engine of the last month logs to the run's writer, and nothing reaches the console.
    ::testing::internal::CaptureStderr();
    run.Engine().Scenes().Load("Nowhere");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), "scene not loaded, no such scene: Nowhere");
    EXPECT_EQ(run.City().Date, 100);
    EXPECT_TRUE(run.Context().Get<simulation::DateState>().AtRest());
    EXPECT_GT(run.City().mapData->Population, 0);
}


// Two towns founded and played in one process, day by day in turns, each in a game context of its
// own, end as one town played alone the same way: nothing of a running city lives outside its context.
TEST(HeadlessRun, TwoTownsPlayedInTurnsEndAsOnePlayedAlone) {
    const testing::StarterTown town = testing::MakeStarterTown();
    constexpr int kDays = 100;
    // Each run its own copy of the town: copies of a city record share the records it holds.
    const auto founded = [&town](HeadlessCityRun& run) {
        EXPECT_FALSE(run.Build());
        EXPECT_EQ(testing::FoundStarterTown(run, town), std::vector<std::string>{});
    };
    HeadlessCityRun alone(state::Clone::DeepCopyByBinary(town.city));
    founded(alone);
    for (int day = 1; day <= kDays; ++day) ASSERT_TRUE(alone.RunUntil(static_cast<float>(day)));
    ASSERT_GT(simulation::FiguresOf(alone.City()).population, 0);
    const state::ByteBuffer expected = state::EncodeSave(alone.City());

    HeadlessCityRun first(state::Clone::DeepCopyByBinary(town.city));
    HeadlessCityRun second(state::Clone::DeepCopyByBinary(town.city));
    founded(first);
    founded(second);
    for (int day = 1; day <= kDays; ++day) {
        ASSERT_TRUE(first.RunUntil(static_cast<float>(day)));
        ASSERT_TRUE(second.RunUntil(static_cast<float>(day)));
    }
    EXPECT_TRUE(std::ranges::equal(state::EncodeSave(first.City()).view(), expected.view()));
    EXPECT_TRUE(std::ranges::equal(state::EncodeSave(second.City()).view(), expected.view()));
}
}  // namespace
}  // namespace veltrane::startup
