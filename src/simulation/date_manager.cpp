/*
 * Runs the city's simulation as three routines that hand back control at each co_await and share
 * one DateState. Update_Date moves city.Date on, Update_AfterDate starts a cycle when that date
 * differs from the last one it handled, and Update_NoDate repeats its cycle whatever the date.
 * Before a new cycle the latter two ask IsNoCoroutine, which keeps them out while a save or a
 * demolish-all is in hand; a cycle already begun runs to its end. The tile walks of the cycles and
 * of the month end give up the frame after each batch.
 */
#include "simulation/date_manager.h"

#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "game/trace.h"
#include "map/map_hooks.h"
#include "simulation/city_services.h"
#include "simulation/clock_hooks.h"
#include "simulation/date_tool.h"
#include "simulation/day_clock_holds.h"
#include "simulation/demand_manager.h"
#include "simulation/density_manager.h"
#include "simulation/growth_passes.h"
#include "simulation/pause_game.h"
#include "simulation/pollution_manager.h"
#include "state/sub_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace veltrane::simulation {
namespace {

using map::CallHook;
using state::Ref;
using state::TileData;
using Tiles = std::vector<Ref<TileData>>;

// Tiles per frame of the passes: 60 x the whole game speed, a speed below 1 counting as 1.
int32_t BatchSize(float speed) {
    // The negated test also sends NaN to 60. The cap of 1000 keeps the conversion to int within
    // range, and the fraction is dropped: speed 2.5 gives 120 tiles.
    if (!(speed >= 1)) return 60;
    return 60 * static_cast<int32_t>(std::min(speed, 1000.0f));
}

// Tiles per frame of the month-end loop: the ceiling of speed x 60 times half the map size index.
// Half of sizes 0 and 1 counts as 1 and a speed that would move no tile as speed 1, so that no map
// and no speed stalls the clock.
int32_t MonthEndBatch(float speed, int32_t mapSize) {
    // Speed 2 and size index 5 give 120 x 2 = 240 tiles. The product is taken in double and capped
    // at a million, so a huge speed cannot overflow the conversion to int.
    float perSpeed = std::ceil(speed * 60.0f);
    if (!(perSpeed >= 1)) perSpeed = 60;
    const int32_t sizeFactor = std::max(mapSize / 2, 1);
    return static_cast<int32_t>(std::min(static_cast<double>(perSpeed) * sizeFactor, 1e6));
}

}  // namespace

float DateManager::GetPauseTime(float GameSpeed) {
    if (GameSpeed == 1.0f) return 0.8f;
    if (GameSpeed == 2.0f) return 0.65f;
    if (GameSpeed == 3.0f) return 0.5f;
    if (GameSpeed == 4.0f) return 0.3f;
    if (GameSpeed == 5.0f) return 0.15f;
    return 0.8f;
}

bool DateManager::IsNoCoroutine() const {
    // The pause is not asked here, so the passes may begin cycles in a paused city. saveInHand_
    // covers the frame in which Update_Date has taken up a request but not yet written it.
    if (CallHook(context_.Get<ClockHooks>().AllDestoryWindowClass.IsDestorying)) return false;
    if (context_.Get<DateState>().AtRunLimit) return false;
    return !saveInHand_ && manager_.IsSaveDone() && !manager_.IsSaving() && !manager_.ScreenshotPending();
}

void DateManager::RefreshUI() {
    ClockHooks& hooks = context_.Get<ClockHooks>();
    CallHook(hooks.UIClass.RefreshUI);
    CallHook(hooks.BlockManager.EndFirstLoad);
}

void DateManager::AdjustBatchSize(float processTime) const {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", static_cast<double>(processTime));
    game::Trace(context_, "当前批次大小: " + std::to_string(CalTileCount) + " (处理时间: " + time + "s)");
}

void DateManager::Awake() {
    // A new game scene starts a new clock; a maintainers' limit stays.
    DateState& state = context_.Get<DateState>();
    state.GameResume = true;
    state.TileDataListCount = 0;
    // Cleared before the routines start: Update_NoDate waits for Started, and a true left from an
    // earlier scene would let it begin ahead of the new day clock.
    state.Started = false;
    state.AtRunLimit = false;
    state.DailyCycleRunning = false;
    state.ContinuousCycleRunning = false;
    StartRoutine(Update_Date());
    StartRoutine(Update_AfterDate());
    StartRoutine(Update_NoDate());
}

// Skipped tiles do not count towards the batch, and `valid` is asked when the walk reaches a tile,
// which may be frames after it began. The list comes by pointer and must stay alive and unchanged
// until the walk ends; the callers keep it in their own frame while they await. A full last batch
// still waits: 120 tiles at a batch of 60 wait twice, an empty list not at all.
engine::Routine DateManager::WalkInBatches(const Tiles* tiles, int32_t batch, TileTest valid, TileWork work) {
    int32_t loop = 0;
    for (const Ref<TileData>& tile : *tiles) {
        if (valid && !valid(*tile)) continue;
        work(*tile);
        if (++loop >= batch) {
            loop = 0;
            co_await engine::NextFrame{};
        }
    }
}

engine::Routine DateManager::Update_Date() {
    co_await engine::NextFrame{};
    while (!context_.Get<GameSceneFlags>().GameSceneInit) co_await engine::NextFrame{};
    DateState& state = context_.Get<DateState>();
    state::GameData& city = manager_.PlayerGameData();
    // A copy of the list, because the month-end walk is suspended between frames: a change to the
    // city's own list meanwhile neither upsets the iteration nor shows in it.
    const Tiles tiles = *city.mapData->TileDataList;
    state.TileDataListCount = static_cast<int32_t>(tiles.size());
    co_await engine::NextFrame{};

    ClockHooks& hooks = context_.Get<ClockHooks>();
    RefreshUI();
    CallHook(hooks.RangeManager.Update);
    state.Started = true;

    for (;;) {
        // Tested at the head of the pass, so the day in progress is complete when the run stops.
        // The continue also skips the saves, the screenshot and the demolish-all below while the
        // limit stands.
        if (state.RunUntilDate && city.Date >= *state.RunUntilDate) {
            state.AtRunLimit = true;
            state.GameResume = false;
            co_await engine::NextFrame{};
            continue;
        }
        state.AtRunLimit = false;

        // The save hand-over: a request is written one frame after it is taken up.
        for (;;) {
            // saveInHand_ is raised over the frame between taking up and writing, so that no pass
            // begins a cycle then. After the write the loop turns again and leaves once the
            // manager is no longer saving and has no further request to take up.
            if (!manager_.IsSaving() && manager_.TakeUpSaveRequest()) {
                saveInHand_ = true;
                co_await engine::NextFrame{};
                manager_.WriteTakenSave();
                saveInHand_ = false;
                continue;
            }
            if (manager_.IsSaving()) {
                co_await engine::NextFrame{};
                continue;
            }
            break;
        }
        if (manager_.ScreenshotPending()) {
            manager_.PrepareScreenshot();
            // The capture is of the last frame shown: one drawn with the no-quit notice hidden.
            co_await engine::NextFrame{};
            co_await engine::EndOfFrame{};
            manager_.TakeScreenshot();
            co_await engine::NextFrame{};
        }

        // Calls DestoryAll once per frame until TotalTileCount reaches the number of tiles, then
        // EndRun; the loop ends when IsDestorying turns false. The date stands still meanwhile.
        while (CallHook(hooks.AllDestoryWindowClass.IsDestorying)) {
            CallHook(hooks.DateManagerScene.RedEdge, true);
            CallHook(hooks.AllDestoryWindowClass.DestoryAll);
            if (CallHook(hooks.AllDestoryWindowClass.TotalTileCount) >= static_cast<int32_t>(tiles.size())) {
                CallHook(hooks.AllDestoryWindowClass.EndRun);
                CallHook(hooks.WindowTool.CloseButtonFuncStatic, true);
            }
            co_await engine::NextFrame{};
        }

        // A day lasts its pause time whatever the frame rate: the frames the day step itself
        // waits count towards it.
        const double passStart = Host().Clock().Time();
        DayClockHolds& holds = context_.Get<DayClockHolds>();
        const bool heldByGame = manager_.IsSaving() || holds.Holding().has_value();
        holds.Heard(heldByGame);
        const bool held = city.GamePause || heldByGame;
        state.GameResume = !held;
        if (held) CallHook(hooks.DateManagerScene.RedEdge, true);
        // Both checks come before the test of `held`, so they go on while the date stands still.
        CallHook(hooks.AchieveManager.CheckComplete);
        CallHook(hooks.CityLevelStaticData.UpgradeCheck);
        if (held) {
            // A held pass waits a full day's time before it looks again, so at speed 1 a released
            // hold can take up to about 0.8 seconds to be noticed.
            co_await engine::WaitForSeconds{GetPauseTime(city.GameSpeed)};
            continue;
        }

        CalTileCount = MonthEndBatch(city.GameSpeed, city.mapData->Size);
        CallHook(hooks.DateManagerScene.RedEdge, false);
        const float newDate = city.Date + 1;
        const std::array<int32_t, 3> before = DateTool::returnYMDInt(city.Date);
        const std::array<int32_t, 3> after = DateTool::returnYMDInt(newDate);
        // The calendar of both dates shows the turn: 31 to 32 is 31 January to 1 February and sets
        // OverMonth; 366 to 367 is 31 December of year 0 to 1 January of year 1 and sets OverYear
        // as well.
        const bool OverMonth = before[1] != after[1];
        const bool OverYear = before[0] != after[0];
        const bool inBuildPage = CallHook(hooks.NoneGuihuaWindowClass.InNoneGuihuaWindow);

        if (!OverMonth) {
            CallHook(hooks.TaskManager.GeneraTaskCheck, false);
            RefreshUI();
            if (!inBuildPage) CallHook(hooks.GridWindowClass.UpdateWindow);
            co_await engine::NextFrame{};
        } else {
            CallHook(context_.Get<GrowthPasses>().EduManager.CalStudentAndUpdateEduLevel, true);
            CallHook(hooks.LoanWindowClass.CalLoanSettlement);
            // A required hook: no city is built without it, so the balance is always paid.
            hooks.MoneyTool.MoneyChange(city.Balance);
            CallHook(hooks.OfficerWindowClass.SetSalary_Sent, city.TotalOfficerCost);
            map::MapView& view = CityServices::Of(context_).View();
            DensityManager& density = context_.Get<DensityManager>();
            co_await WalkInBatches(&tiles, CalTileCount, {}, [this, &view, &density](TileData& tile) {
                tile.HappinessChange(tile.HappinessChangePerMonth);
                view.RereshBuildingImage(tile, true);
                density.MarkerCheck(context_, tile);
            });
            CallHook(hooks.TaskManager.GeneraTaskCheck, true);
            RefreshUI();
            // Asked afresh, because the walk may have taken many frames and inBuildPage dates from
            // before it.
            if (!CallHook(hooks.NoneGuihuaWindowClass.InNoneGuihuaWindow)) CallHook(hooks.GridWindowClass.UpdateWindow);
            co_await engine::NextFrame{};
        }

        CallHook(hooks.AnimateManager.ResetRunningAnimateNum);
        CallHook(hooks.CityBalanceWindow.UpdataInfo);
        CallHook(hooks.GlobalDataWindowClass.UpdateInfo);
        CallHook(hooks.ResearchManager.Update, OverMonth);
        // The date moves here, after the month-end work, and this is the change the other two
        // routines look for. The hooks above still find the old date in the city, those below the
        // new one.
        city.Date = newDate;
        CallHook(hooks.TradeContractManager.UpdateUpgradePoint, OverMonth);
        context_.Get<DensityManager>().UpgradedTiles.clear();

        // The first such day is 1463, 2 January of year 4. While the list holds a single record,
        // it is stored without an evaluation.
        if (DateTool::IsFourYearlyRecordDay(newDate)) {
            auto record = std::make_shared<state::HistoryData>();
            record->RecordData(city);
            city.HistoryDatas->push_back(record);
            // The evaluation is scored and paid as it happens; its panel only shows it.
            if (city.HistoryDatas->size() >= 2) {
                CallHook(hooks.Evaluation.EvaluateLatest);
                CallHook(hooks.DateManagerScene.ShowReportWindow_Small);
            }
        }
        const int32_t autoSave = manager_.SysData().AutoSave;
        // Setting 1 saves at each new year, setting 2 at years divisible by 4: entering year 6
        // saves under 1 alone, entering year 8 under both.
        if (OverYear && (autoSave == 1 || (autoSave == 2 && after[0] % 4 == 0))) CallHook(hooks.EventManager.AutoSave);
        CallHook(hooks.DayEnded, DayStep{newDate, OverMonth, OverYear});
        if (CallHook(hooks.PlatformManager.OpenDayPause)) PauseGame(context_, city);

        // At speed 1 a step that took 0.3 seconds waits another 0.5. A month-end walk longer than
        // the pause time leaves a wait of 0; the day runs long and the next is not shortened to
        // catch up.
        const double spent = Host().Clock().Time() - passStart;
        co_await engine::WaitForSeconds{std::max(GetPauseTime(city.GameSpeed) - spent, 0.0)};
    }
}

engine::Routine DateManager::Update_AfterDate() {
    while (!context_.Get<GameSceneFlags>().GameSceneInit) co_await engine::NextFrame{};
    state::GameData& city = manager_.PlayerGameData();
    const Tiles tiles = *city.mapData->TileDataList;
    const int32_t B = BatchSize(city.GameSpeed);
    float LastDate = city.Date;
    ClockHooks& hooks = context_.Get<ClockHooks>();
    GrowthPasses& growth = context_.Get<GrowthPasses>();
    DemandManager& demand = context_.Get<DemandManager>();
    CityServices& services = CityServices::Of(context_);
    const auto label = [&hooks](std::string_view text) { CallHook(hooks.DateManagerScene.BetaText, text); };

    // The loaded date was counted before the city was saved, so the first pass counts no grace day.
    label("首次计算需求");
    demand.UpdateInit(context_, city);
    {
        const DensityManager::DistrictRound round(context_.Get<DensityManager>());
        for (const Ref<TileData>& tile : tiles) {
            if (DemandManager::IsValidTile(*tile)) demand.Update(context_, city, tile, false);
        }
    }
    label("首次进行需求善后");
    demand.UpdateCal(context_, city);
    co_await engine::NextFrame{};

    DateState& state = context_.Get<DateState>();
    for (;;) {
        state.DailyCycleRunning = false;
        while (!IsNoCoroutine()) co_await engine::NextFrame{};
        // A tile that got a shared result while the queue drained needs no computation of its
        // own; the reach tool forgets the mark when the tile leaves the queue. The marks live
        // only while the queue drains, so a run at its limit rests once the drain has ended.
        while (services.ReachQueue().Waiting()) {
            // The queue is drained ahead of the date test, so waiting paths are worked off even
            // while the date stands still.
            state.DailyCycleRunning = true;
            services.ReachQueue().CalWaitingForCalPath();
            label("等待计算路径完成");
            co_await engine::NextFrame{};
        }
        if (city.Date == LastDate) {
            label("等待日期更新");
            co_await engine::NextFrame{};
            continue;
        }
        // Noted before the work begins, so a change during the cycle brings another one. Days are
        // not made up singly: a cycle begun on day 10 that ends on day 13 is followed by one
        // cycle, for day 13.
        LastDate = city.Date;
        state.DailyCycleRunning = true;

        label("开始刷新工作");
        CallHook(growth.WorkManager.Update_Pre);
        const Tiles built = demand.BuiltTile();
        co_await WalkInBatches(
            &built, B, [&growth](TileData& tile) { return CallHook(growth.WorkManager.IsValidTile, tile); },
            [&growth](TileData& tile) { CallHook(growth.WorkManager.CalEnoughTiles, tile); });
        label("进行工作善后");
        CallHook(growth.WorkManager.Update_After);
        co_await engine::NextFrame{};

        label("开始刷新住宅");
        CallHook(growth.PopulationManager_V2.Update);
        co_await engine::NextFrame{};
        label("开始刷新工业");
        CallHook(growth.ManManager_V2.Update);
        co_await engine::NextFrame{};
        label("开始刷新商业");
        CallHook(growth.ComManager_V2.Update);
        co_await engine::NextFrame{};
        label("开始刷新办公");
        CallHook(growth.OfficeManager.Update);
        co_await engine::NextFrame{};

        label("开始刷新建筑");
        DensityManager& density = context_.Get<DensityManager>();
        co_await WalkInBatches(
            &tiles, B, [](TileData& tile) { return !tile.IsNoBuildTile(); },
            [this, &services, &density](TileData& tile) {
                services.View().RereshBuildingImage(tile, true);
                density.MarkerCheck(context_, tile);
            });
        label("开始刷新教育");
        CallHook(growth.EduManager.Update, false);
        co_await engine::NextFrame{};

        label("开始刷新需求");
        demand.UpdateInit(context_, city);
        // The demand pass keeps the tiles it handled, so it is handed the list's own entries.
        int32_t loop = 0;
        // The first valid tile of a batch opens a round, which is closed before the frame is given
        // up, so it does not stay open while other routines run. The last, partly filled batch is
        // closed after the loop, ahead of UpdateCal.
        std::optional<DensityManager::DistrictRound> round;
        for (const Ref<TileData>& tile : tiles) {
            if (!DemandManager::IsValidTile(*tile)) continue;
            if (!round) round.emplace(context_.Get<DensityManager>());
            demand.Update(context_, city, tile, true);
            if (++loop >= B) {
                loop = 0;
                round.reset();
                DemandManager::SettleRecords(context_);
                co_await engine::NextFrame{};
            }
        }
        round.reset();
        label("进行需求善后");
        demand.UpdateCal(context_, city);
        co_await engine::NextFrame{};
    }
}

engine::Routine DateManager::Update_NoDate() {
    // The continuous pass begins with the day clock's days, so a resumed city starts it on the
    // frame a city played on does.
    while (!context_.Get<GameSceneFlags>().GameSceneInit || !context_.Get<DateState>().Started) {
        co_await engine::NextFrame{};
    }
    state::GameData& city = manager_.PlayerGameData();
    const Tiles tiles = *city.mapData->TileDataList;
    const int32_t B = BatchSize(city.GameSpeed);
    const int32_t produceBatch = std::max(B / 2, 1);
    ClockHooks& hooks = context_.Get<ClockHooks>();
    GrowthPasses& growth = context_.Get<GrowthPasses>();
    CityServices& services = CityServices::Of(context_);
    map::LandPriceTool& landPrice = services.LandPrice();
    const auto label = [&hooks](std::string_view text) { CallHook(hooks.DateManagerScene.BetaText2, text); };
    // The date whose day the grace counters of land price have counted: the loaded city's.
    float countedDate = city.Date;

    DateState& state = context_.Get<DateState>();
    for (;;) {
        state.ContinuousCycleRunning = false;
        while (!IsNoCoroutine()) co_await engine::NextFrame{};
        state.ContinuousCycleRunning = true;

        label("开始刷新地价和污染");
        // Cleared before the walk because the city takes both values over after it; if no tile
        // sets them, the city gets 0 and -1.
        landPrice.MaxLandPrice = 0;
        landPrice.MaxLandPriceID = -1;
        // Several cycles can fall on one day, and only the first to see a changed date passes
        // true. For a city loaded on day 10, cycles on days 10, 10 and 11 pass false, false and
        // true.
        const bool newDay = city.Date != countedDate;
        countedDate = city.Date;
        float total = 0;
        co_await WalkInBatches(&tiles, B, {}, [&](TileData& tile) {
            landPrice.CalLandPrice(tile, newDay);
            total += tile.LandPrice;
            PollutionManager::CalPollution(tile, services.Effects());
        });
        // Handed over after the walk, so that the city keeps the previous cycle's figures while
        // the new ones are still being gathered over several frames.
        city.MaxLandPrice = landPrice.MaxLandPrice;
        city.MaxLandPriceID = landPrice.MaxLandPriceID;
        city.TotalLandPrice = total;
        const int32_t built = city.mapData->HaveBuildTileCount;
        // The sum covers every tile but is divided by the built count and rounded down: 1000 over
        // 3 gives 333. A count of 0 gives 0 instead of a division by zero.
        city.AverageLandPrice = built >= 1 ? std::floor(total / static_cast<float>(built)) : 0.0f;
        CallHook(hooks.NewsPaperWindowClass.MaxLandPriceCheck);
        city.mapData->TileLandPriceSort();
        co_await engine::NextFrame{};

        label("开始刷新满意度");
        CallHook(growth.SatisfactionManager.UpdateBuildIngUnlockState);
        co_await WalkInBatches(
            &tiles, B, [&growth](TileData& tile) { return CallHook(growth.SatisfactionManager.IsValidTile, tile); },
            [&growth](TileData& tile) { CallHook(growth.SatisfactionManager.Update, tile); });

        label("开始刷新生产");
        CallHook(growth.ProduceManager.Update_Pre);
        co_await WalkInBatches(
            &tiles, produceBatch, [&growth](TileData& tile) { return CallHook(growth.ProduceManager.IsValidTile, tile); },
            [&growth](TileData& tile) { CallHook(growth.ProduceManager.Update, tile); });
        label("进行生产善后");
        CallHook(growth.ProduceManager.Update_Finish);
        // Trade follows Update_Finish, once the walk has handled all valid tiles of this cycle.
        CallHook(hooks.TradeManager.Update);
        co_await engine::NextFrame{};

        label("开始刷新收入");
        CallHook(hooks.IncomeManager.UpdateBefore);
        co_await WalkInBatches(
            &tiles, B, [&hooks](TileData& tile) { return CallHook(hooks.IncomeManager.IsValidTile, tile); },
            [&hooks](TileData& tile) { CallHook(hooks.IncomeManager.Update, tile); });
        label("进行收入善后");
        CallHook(hooks.IncomeManager.UpdateLater);
        co_await engine::NextFrame{};
    }
}

}  // namespace veltrane::simulation
