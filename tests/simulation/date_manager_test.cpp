/*
 * Runs DateManager on CityRig in simulated frames, 60 a second, and checks how days pass, what
 * holds them, and what happens when months and years change. Hooks in ClockHooks and GrowthPasses
 * are replaced by lambdas that count calls or note their order, while dates and flags are read
 * from the city and from DateState. Two cycles show up in the counts: a daily one tied to the
 * date, and a continuous one that goes on while the game is paused. Hooks and starting values go
 * in before StartClock, so that the first pass already meets them.
 */
#include "city_rig.h"

#include "simulation/day_clock_holds.h"
#include "simulation/growth_passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace veltrane::simulation::testing {
namespace {

// Frames until the clock has begun its passes; the frame of its first pass is the last run.
void UntilStarted(CityRig& rig) {
    // Ten frames bound the wait, so a clock that never starts fails the test instead of hanging
    // it. A failed ASSERT leaves just this function; the caller goes on with the failure recorded.
    for (int frame = 0; frame < 10 && !rig.context.Get<DateState>().Started; ++frame) rig.Frames(1);
    ASSERT_TRUE(rig.context.Get<DateState>().Started);
}

TEST(DayClock, AMinuteOfPlayPassesDaysByTheSpeed) {
    struct Case {
        float speed;
        float days;
    };
    // The expected days are 60 seconds over the pause of the speed, rounded up: 60 / 0.15 = 400 at
    // speed 5, and 60 / 0.65 = 92.3, so 93, at speed 2. Speeds 0 and 7 lie outside 1 to 5 and run
    // like speed 1: 60 / 0.8 = 75.
    for (const Case& c : std::vector<Case>{{5, 400}, {4, 200}, {3, 120}, {2, 93}, {1, 75}, {0, 75}, {7, 75}}) {
        CityRig rig;
        rig.City().GameSpeed = c.speed;
        rig.StartClock();
        UntilStarted(rig);
        rig.Seconds(60);
        EXPECT_EQ(rig.City().Date, c.days) << "speed " << c.speed;
    }
}

TEST(DayClock, PauseTimes) {
    EXPECT_EQ(DateManager::GetPauseTime(1), 0.8f);
    EXPECT_EQ(DateManager::GetPauseTime(2), 0.65f);
    EXPECT_EQ(DateManager::GetPauseTime(3), 0.5f);
    EXPECT_EQ(DateManager::GetPauseTime(4), 0.3f);
    EXPECT_EQ(DateManager::GetPauseTime(5), 0.15f);
    // A speed between two steps is not rounded to a neighbour; it gets the 0.8 of speed 1.
    EXPECT_EQ(DateManager::GetPauseTime(2.5f), 0.8f);
}

TEST(DayClock, APausedCityKeepsItsDateWhileTheContinuousPassGoesOn) {
    CityRig rig;
    rig.City().GamePause = true;
    int landPricePasses = 0;
    // The pass announces its start with exactly this text, and the comparison adds 1 on a match.
    // If the wording changes in the clock, the count stays at 0.
    rig.Hooks().DateManagerScene.BetaText2 = [&](std::string_view text) { landPricePasses += text == "开始刷新地价和污染"; };
    int checks = 0;
    rig.Hooks().AchieveManager.CheckComplete = [&] { ++checks; };
    rig.StartClock();
    rig.Seconds(10);
    EXPECT_EQ(rig.City().Date, 0);
    EXPECT_GE(landPricePasses, 10);
    EXPECT_EQ(rig.Tile(100).LandPrice, 10);
    EXPECT_GE(checks, 12);  // every 0.8 s, held or not
    EXPECT_FALSE(rig.context.Get<DateState>().GameResume);
}

TEST(DayClock, EveryHoldFlagHoldsTheClock) {
    for (const std::string_view flag : kWindowHoldFlags) {
        CityRig rig;
        bool shown = true;
        // The callable reads shown by reference, so setting it to false below releases the hold
        // without a second Set.
        rig.context.Get<DayClockHolds>().Set(std::string(flag), [&shown] { return shown; });
        bool redEdge = false;
        rig.Hooks().DateManagerScene.RedEdge = [&](bool on) { redEdge = on; };
        rig.StartClock();
        rig.Seconds(3);
        EXPECT_EQ(rig.City().Date, 0) << flag;
        EXPECT_TRUE(redEdge) << flag;
        EXPECT_FALSE(rig.context.Get<DateState>().GameResume) << flag;
        shown = false;
        rig.Seconds(3);
        EXPECT_GT(rig.City().Date, 0) << flag;
        EXPECT_FALSE(redEdge) << flag;
    }
}

TEST(DayClock, ADemolishAllRunHoldsTheClockAndBothPasses) {
    CityRig rig;
    int batches = 0;
    int next = 0;
    bool running = true;
    ClockHooks& hooks = rig.Hooks();
    // These hooks play the demolition window: each DestoryAll handles 100 more tiles and
    // TotalTileCount reports the number reached. After 7 batches that is 700, short of the map's
    // 715, so an eighth is needed before the run can end.
    hooks.AllDestoryWindowClass.IsDestorying = [&] { return running; };
    hooks.AllDestoryWindowClass.DestoryAll = [&] {
        ++batches;
        next += 100;
    };
    hooks.AllDestoryWindowClass.TotalTileCount = [&] { return next; };
    hooks.AllDestoryWindowClass.EndRun = [&] { running = false; };
    bool windowsClosed = false;
    hooks.WindowTool.CloseButtonFuncStatic = [&](bool layer) { windowsClosed = layer; };
    int cycles = 0;
    hooks.DateManagerScene.BetaText2 = [&](std::string_view text) { cycles += text == "开始刷新地价和污染"; };
    DateManager& clock = rig.StartClock();
    rig.Frames(3);
    // Three frames stop in the middle of the run, where no land price pass has begun and the clock
    // still reports work under way.
    EXPECT_EQ(cycles, 0);
    EXPECT_FALSE(clock.IsNoCoroutine());
    rig.Frames(10);
    EXPECT_EQ(batches, 8);  // 715 tiles, 100 a batch
    EXPECT_TRUE(windowsClosed);
    rig.Seconds(2);
    EXPECT_GT(rig.City().Date, 0);
    EXPECT_GT(cycles, 0);
}

TEST(DayClock, AMonthEndOnTheSmallestMapHandlesEveryTileOnce) {
    CityRig rig(0);
    rig.City().GameSpeed = 5;
    // From day 30 the clock passes 31, 32 and 33. Day 32 is the first of the second month, and the
    // month's work falls on that day alone, which is why the task checks read false, true, false.
    rig.City().Date = 30;
    rig.City().Balance = -1234;
    rig.City().AutoUpgradeDensity = true;
    rig.Hooks().OfficerWindowClass.Salary = [] { return 200000.0f; };
    for (const state::Ref<state::TileData>& tile : *rig.City().mapData->TileDataList) {
        tile->Happiness = 50;
        tile->HappinessChangePerMonth = 3;
    }
    std::vector<float> paid;
    // Set before StartClock, which otherwise supplies its own MoneyChange that adds the value to
    // the city's money.
    rig.Hooks().MoneyTool.MoneyChange = [&](float value) { paid.push_back(value); };
    float salary = 0;
    rig.Hooks().OfficerWindowClass.SetSalary_Sent = [&](float value) { salary = value; };
    std::vector<bool> taskChecks;
    rig.Hooks().TaskManager.GeneraTaskCheck = [&](bool overMonth) { taskChecks.push_back(overMonth); };
    rig.StartClock();
    while (rig.City().Date < 33) rig.Frames(1);
    EXPECT_EQ(paid, std::vector<float>{-1234});
    EXPECT_EQ(salary, 200000);
    EXPECT_EQ(taskChecks, (std::vector<bool>{false, true, false}));
    // 50 + 3 = 53 means handled once; a second handling would give 56.
    for (const state::Ref<state::TileData>& tile : *rig.City().mapData->TileDataList) EXPECT_EQ(tile->Happiness, 53);
    EXPECT_GE(rig.view.buildingImages, 715);
}

TEST(DayClock, TheMonthEndLoopTakesTilesAFrameBySpeedAndMapSize) {
    struct Case {
        int32_t size;
        float speed;
        size_t perFrame;
    };
    // Half the size index, at least 1, times 60 tiles a step of speed.
    for (const Case& c : std::vector<Case>{{0, 1, 60}, {1, 5, 300}, {2, 1, 60}, {3, 5, 300}, {4, 1, 120}, {4, 5, 600}}) {
        // Size 4 at speed 5 gives 2 * 60 * 5 = 600 tiles a frame; size 3 halves to 1, the fraction
        // dropped, and so gives 300.
        CityRig rig(c.size);
        rig.City().GameSpeed = c.speed;
        rig.City().Date = 31;
        const std::vector<state::Ref<state::TileData>>& tiles = *rig.City().mapData->TileDataList;
        for (const state::Ref<state::TileData>& tile : tiles) {
            tile->Happiness = 50;
            tile->HappinessChangePerMonth = 1;
        }
        rig.StartClock();
        std::vector<size_t> handled;  // tiles whose month was counted, frame by frame
        size_t before = 0;
        for (int frame = 0; frame < 2000 && rig.City().Date < 32; ++frame) {
            rig.Frames(1);
            // Happiness starts at 50 and gains 1, so 51 marks a tile handled exactly once. One
            // handled twice would read 52, fall out of this count and fail the comparison with
            // tiles.size().
            const size_t now = static_cast<size_t>(std::ranges::count_if(tiles, [](const auto& t) { return t->Happiness == 51; }));
            if (now != before) handled.push_back(now - before);
            before = now;
        }
        ASSERT_EQ(rig.City().Date, 32) << "size " << c.size;
        // The frames stop once the date is 32, so a full count here shows that the day did not
        // turn before the loop had gone through the map.
        EXPECT_EQ(before, tiles.size()) << "size " << c.size;
        // One frame alone would show no rate. The first and the fullest frame must match it, while
        // the last may hold fewer: 715 tiles at 60 a frame are 11 full frames and 55 left over.
        ASSERT_GE(handled.size(), 2u) << "size " << c.size;
        EXPECT_EQ(handled.front(), c.perFrame) << "size " << c.size << " speed " << c.speed;
        EXPECT_EQ(*std::ranges::max_element(handled), c.perFrame) << "size " << c.size << " speed " << c.speed;
    }
}

TEST(DayClock, AutosavesAtTheChangeOfYearByTheSetting) {
    struct Case {
        int32_t mode;
        float from, to;
        std::vector<float> autosaves;
    };
    // Mode 1 saves as year 1 begins, mode 2 waits for years 4 and 8, and modes 0 and 3 do not
    // save. Four years have 366 + 3 * 365 = 1461 days, so years 1, 4 and 8 begin on days 367, 1462
    // and 2923.
    const std::vector<Case> cases{
        {1, 360, 370, {367}},
        {2, 360, 370, {}},
        {2, 1455, 1465, {1462}},
        {2, 2915, 2925, {2923}},
        {0, 1455, 1465, {}},
        {3, 1455, 1465, {}},
    };
    for (const Case& c : cases) {
        CityRig rig;
        rig.manager->SysData().AutoSave = c.mode;
        rig.City().Date = c.from;
        std::vector<float> autosaves;
        // Notes the date at the moment of the call, so a save on a wrong day or a second save
        // fails the comparison.
        rig.Hooks().EventManager.AutoSave = [&] { autosaves.push_back(rig.City().Date); };
        rig.StartClock();
        while (rig.City().Date < c.to) rig.Frames(1);
        EXPECT_EQ(autosaves, c.autosaves) << "mode " << c.mode << " from " << c.from;
    }
}

TEST(DayClock, TheFourYearlyRecordIsTakenOnTheSecondOfJanuary) {
    CityRig rig;
    rig.City().Date = 1460;
    int reports = 0;
    std::vector<size_t> evaluated;
    rig.Hooks().DateManagerScene.ShowReportWindow_Small = [&] { ++reports; };
    rig.Hooks().Evaluation.EvaluateLatest = [&] { evaluated.push_back(rig.City().HistoryDatas->size()); };
    rig.StartClock();
    while (rig.City().Date < 1470) rig.Frames(1);
    ASSERT_EQ(rig.City().HistoryDatas->size(), 1u);
    EXPECT_EQ(rig.City().HistoryDatas->front()->Date, 1463);
    // The first record is stored without a report; only the second one, four years on, brings a
    // report and an evaluation.
    EXPECT_EQ(reports, 0);

    // Moves the running clock to just before the next record day, 2 * 1461 + 2 = 2924, instead of
    // playing through four years.
    rig.City().Date = 2920;
    while (rig.City().Date < 2930) rig.Frames(1);
    ASSERT_EQ(rig.City().HistoryDatas->size(), 2u);
    EXPECT_EQ(rig.City().HistoryDatas->back()->Date, 2924);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(evaluated, std::vector<size_t>{2});  // once, with the new record in the list
}

TEST(DayClock, ADeveloperSwitchPausesAfterEveryDay) {
    CityRig rig;
    rig.Hooks().PlatformManager.OpenDayPause = [] { return true; };
    rig.StartClock();
    // Even at the slowest pause of 0.8 s, five seconds would pass about six days, so a date of 1
    // shows that the pause came right after the first.
    rig.Seconds(5);
    EXPECT_EQ(rig.City().Date, 1);
    EXPECT_TRUE(rig.City().GamePause);
}

TEST(DayClock, ASaveIsWrittenBetweenPassesAndTheNoticeFollowsOnlyASuccess) {
    for (const bool fails : {false, true}) {
        game::FileWriter writer;
        // Reports failure through the returned message. In the other case the writer stays empty,
        // and CityRig then leaves the rig's own one in place.
        if (fails) writer = [](const std::filesystem::path&, std::span<const uint8_t>) -> std::optional<std::string> {
            return "the disk is full";
        };
        CityRig rig(0, "Plain", writer);
        rig.City().GamePause = true;
        DateManager& clock = rig.StartClock();
        rig.Frames(5);
        rig.manager->SetSelectFileName("Save3");
        // True means just that the save was accepted, since the failing case returns it too. The
        // work is still under way afterwards, which is why IsNoCoroutine is false here and true
        // two seconds later.
        ASSERT_TRUE(rig.manager->saveGame());
        EXPECT_FALSE(clock.IsNoCoroutine());
        rig.Seconds(2);
        EXPECT_TRUE(clock.IsNoCoroutine());
        const auto& notices = rig.rig.notices.notices;
        const auto& alerts = rig.rig.notices.alerts;
        if (fails) {
            EXPECT_TRUE(notices.empty());
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].key, game::save_texts::kSaveFailed);
        } else {
            ASSERT_EQ(notices.size(), 1u);
            // rfind from position 0 tests for a prefix, so whatever follows these words in the
            // notice does not matter.
            EXPECT_EQ(notices[0].rfind("保存完毕", 0), 0u) << notices[0];
            EXPECT_TRUE(alerts.empty());
            EXPECT_TRUE(std::filesystem::exists(rig.rig.SaveFolder() / "Screenshot_Save3.png"));
        }
        EXPECT_EQ(rig.City().Date, 0);  // the pause held the date; it did not hold the save
    }
}

TEST(DayClock, GraceDaysAreNotCountedWhileNoDayPasses) {
    CityRig rig;
    rig.City().GameSpeed = 5;
    rig.City().GamePause = true;
    state::TileData& home = rig.Place(200, "Res", "Mid");  // its price of 10 is below "ResMid3"
    home.NowLevel = 3;
    home.MaxLevel = 3;
    home.BlockLimit = 3000;
    state::TileData& shop = rig.Place(300, "Com", "Low");
    shop.NowLevel = 3;
    shop.MaxLevel = 3;
    shop.LocalCom = 1400;  // short of level 3
    rig.StartClock();
    rig.Seconds(20);
    EXPECT_EQ(home.LevelProtect, 1);  // the first failing check starts the count; no day passed
    EXPECT_EQ(home.MaxLevel, 3);
    EXPECT_EQ(shop.DensityProtect, 0);

    rig.City().GamePause = false;
    // Three seconds at speed 5 are 3 / 0.15 = 20 days, checked with one of slack. Home enters with
    // a count of 1 and so may be a day ahead of the date; the shop enters with 0 and may lag by up
    // to two.
    rig.Seconds(3);
    const float days = rig.City().Date;
    EXPECT_GE(days, 19);
    EXPECT_GE(home.LevelProtect, days);
    EXPECT_LE(home.LevelProtect, days + 1);
    EXPECT_GE(shop.DensityProtect, days - 2);
    EXPECT_LE(shop.DensityProtect, days);
}

TEST(DayClock, ThePassesCallTheGrowthStepsInTheirOrder) {
    CityRig rig;
    rig.Place(100, "Res", "Low");
    std::vector<std::string> calls;
    // Makes a step that appends its name to the shared list. The name is captured by value because
    // the parameter is gone by the time the step runs.
    const auto note = [&calls](std::string name) { return [&calls, name] { calls.push_back(name); }; };
    GrowthPasses& growth = rig.context.Get<GrowthPasses>();
    growth.WorkManager.Update_Pre = note("WorkManager.Update_Pre");
    // Admits a single tile, so that the per-tile step adds one entry to the cycle instead of one
    // for each tile of the map.
    growth.WorkManager.IsValidTile = [](state::TileData& tile) { return tile.ID == 100; };
    growth.WorkManager.CalEnoughTiles = [&](state::TileData& tile) { calls.push_back("CalEnoughTiles " + std::to_string(tile.ID)); };
    growth.WorkManager.Update_After = note("WorkManager.Update_After");
    growth.PopulationManager_V2.Update = note("PopulationManager_V2.Update");
    growth.ManManager_V2.Update = note("ManManager_V2.Update");
    growth.ComManager_V2.Update = note("ComManager_V2.Update");
    growth.OfficeManager.Update = note("OfficeManager.Update");
    growth.EduManager.Update = [&](bool overMonth) { calls.push_back(overMonth ? "EduManager.Update(true)" : "EduManager.Update"); };
    rig.StartClock();
    rig.Seconds(0.3);
    ASSERT_GE(rig.City().Date, 1);
    const std::vector<std::string> cycle{
        "WorkManager.Update_Pre", "CalEnoughTiles 100", "WorkManager.Update_After", "PopulationManager_V2.Update",
        "ManManager_V2.Update",   "ComManager_V2.Update", "OfficeManager.Update",     "EduManager.Update"};
    ASSERT_GE(calls.size(), cycle.size());
    // Later cycles may have added entries by now, so only the first eight are compared.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(cycle.size())), cycle);
}

TEST(DayClock, TheContinuousPassCallsItsStepsInTheirOrder) {
    CityRig rig;
    // Keeps days from passing, which shows that the steps noted here need no change of date.
    rig.City().GamePause = true;
    std::vector<std::string> calls;
    const auto note = [&calls](std::string name) { return [&calls, name] { calls.push_back(name); }; };
    GrowthPasses& growth = rig.context.Get<GrowthPasses>();
    growth.SatisfactionManager.UpdateBuildIngUnlockState = note("SatisfactionManager.UpdateBuildIngUnlockState");
    growth.ProduceManager.Update_Pre = note("ProduceManager.Update_Pre");
    growth.ProduceManager.Update_Finish = note("ProduceManager.Update_Finish");
    ClockHooks& hooks = rig.Hooks();
    hooks.NewsPaperWindowClass.MaxLandPriceCheck = note("NewsPaperWindowClass.MaxLandPriceCheck");
    hooks.TradeManager.Update = note("TradeManager.Update");
    hooks.IncomeManager.UpdateBefore = note("IncomeManager.UpdateBefore");
    hooks.IncomeManager.UpdateLater = note("IncomeManager.UpdateLater");
    rig.StartClock();
    rig.Seconds(0.5);
    const std::vector<std::string> cycle{
        "NewsPaperWindowClass.MaxLandPriceCheck", "SatisfactionManager.UpdateBuildIngUnlockState",
        "ProduceManager.Update_Pre", "ProduceManager.Update_Finish", "TradeManager.Update",
        "IncomeManager.UpdateBefore", "IncomeManager.UpdateLater"};
    ASSERT_GE(calls.size(), cycle.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(cycle.size())), cycle);
    EXPECT_EQ(rig.City().TotalLandPrice, 7150);  // 715 tiles at 10
    EXPECT_EQ(rig.City().MaxLandPrice, 10);
}

// At its limit a maintainers' run lets the cycles under way end and starts no new one, so that
// what it saves holds no cycle half done.
TEST(DayClock, AtTheRunLimitTheCyclesUnderWayEndAndNoneBegins) {
    CityRig rig(2);
    rig.City().GameSpeed = 5;
    int continuous = 0;
    int daily = 0;
    rig.Hooks().DateManagerScene.BetaText2 = [&](std::string_view text) { continuous += text == "开始刷新地价和污染"; };
    rig.Hooks().DateManagerScene.BetaText = [&](std::string_view text) { daily += text == "开始刷新工作"; };
    DateState& state = rig.context.Get<DateState>();
    state.RunUntilDate = 5;
    rig.StartClock();
    // The frame cap ends the wait if the clock never comes to rest, and the assertion below then
    // fails.
    for (int frame = 0; frame < 2000 && !state.AtRest(); ++frame) rig.Frames(1);
    ASSERT_TRUE(state.AtRest());
    EXPECT_EQ(rig.City().Date, 5);
    EXPECT_GE(daily, 4);
    EXPECT_FALSE(state.GameResume);  // the cranes stand still too
    const int continuousAtRest = continuous;
    const int dailyAtRest = daily;
    // 300 frames are five seconds, time for some 33 days at speed 5, so unchanged counts show a
    // real stop.
    rig.Frames(300);
    EXPECT_EQ(continuous, continuousAtRest);
    EXPECT_EQ(daily, dailyAtRest);
    EXPECT_EQ(rig.City().Date, 5);

    // The test sets a later limit and clears AtRunLimit itself before running on. Three more days
    // need about half a second of the five, yet the date ends at 8, so the new limit holds as the
    // first did.
    state.RunUntilDate = 8;
    state.AtRunLimit = false;
    rig.Frames(300);
    EXPECT_GT(continuous, continuousAtRest);
    EXPECT_EQ(rig.City().Date, 8);
    // With the limit removed, GameResume is true again within two frames.
    rig.context.Get<DateState>().RunUntilDate.reset();
    rig.Frames(2);
    EXPECT_TRUE(state.GameResume);
}

}  // namespace
}  // namespace veltrane::simulation::testing
