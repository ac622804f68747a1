#pragma once

#include "state/tile_data.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace veltrane::simulation {

// One committed day of the day clock, for those who follow the clock from outside.
struct DayStep {
    float date = 0;  // the new date
    bool overMonth = false;
    bool overYear = false;
};

// What the clock and the passes call in the layers above the simulation: the economy, the
// construction tools, the map view and the windows, in their owners' names. Those layers fill
// them in the game context; each does nothing (and a query answers 0 or false) until filled. The
// ones a running game needs are required where its scene is assembled (startup::RequireCityHooks,
// windows::AssembleGameScene), so those never stay empty in play.
struct ClockHooks {
    // Economy.
    struct {
        std::function<void()> CheckComplete;
    } AchieveManager;
    struct {
        std::function<void()> UpgradeCheck;
    } CityLevelStaticData;
    struct {
        std::function<void()> Update;
    } RangeManager;
    struct {
        std::function<void(bool OverMonth)> GeneraTaskCheck;
        std::function<void(state::TileData& tile, std::string_view NeedValueType)> AddDensityDownAlert;
        std::function<void(state::TileData& tile)> ClearTask;
    } TaskManager;
    struct {
        std::function<void()> CalLoanSettlement;
    } LoanWindowClass;
    struct {
        std::function<void(float value)> MoneyChange;
    } MoneyTool;
    struct {
        // The officer's monthly salary, and the salary paid in the current month.
        std::function<float()> Salary;
        std::function<void(float paid)> SetSalary_Sent;
    } OfficerWindowClass;
    struct {
        std::function<void(bool OverMonth)> Update;
        std::function<float(int32_t level)> ResearchCostCheck;
    } ResearchManager;
    struct {
        std::function<void(bool OverMonth)> UpdateUpgradePoint;
    } TradeContractManager;
    struct {
        std::function<void()> Update;
    } TradeManager;
    struct {
        std::function<void()> UpdateBefore;
        std::function<bool(state::TileData& tile)> IsValidTile;
        std::function<void(state::TileData& tile)> Update;
        std::function<void()> UpdateLater;
    } IncomeManager;
    struct {
        // The demand pass has written the month's costs: the budget keeps the lines it summed.
        std::function<void()> RecordCosts;
    } Budget;
    struct {
        // The newest four-yearly record is scored and its reward paid, as its panel shows it.
        std::function<void()> EvaluateLatest;
    } Evaluation;

    // Construction.
    struct {
        std::function<bool()> IsDestorying;
        // One batch of the run.
        std::function<void()> DestoryAll;
        // The index of the next tile of the run, and the end of the run (TotalTileCount -1).
        std::function<int32_t()> TotalTileCount;
        std::function<void()> EndRun;
    } AllDestoryWindowClass;
    struct {
        std::function<bool()> InNoneGuihuaWindow;
    } NoneGuihuaWindowClass;
    struct {
        std::function<bool()> isInThisPage;
    } QuickLevelUpWindowClass;
    struct {
        // Opens "SliderWindow" on the raise-maximum-level mode for the zone type.
        std::function<void(std::string_view BlockType)> OpenRaiseMaxLevel;
    } SliderWindowClass;

    // Map view.
    struct {
        // The end of the first-load phase (BlockManager.FirstLoad = false).
        std::function<void()> EndFirstLoad;
    } BlockManager;
    struct {
        // Takes the tile's highlight copy and hides it.
        std::function<void(const state::TileData& tile)> HideTileCopy;
    } DrawTrafficFlowLine;
    struct {
        std::function<void()> ResetRunningAnimateNum;
    } AnimateManager;
    // The clock's own scene objects: the red screen edge, the small report notice and the status
    // labels of the two passes.
    struct {
        std::function<void(bool shown)> RedEdge;
        std::function<void()> ShowReportWindow_Small;
        std::function<void(std::string_view text)> BetaText;
        std::function<void(std::string_view text)> BetaText2;
    } DateManagerScene;

    // UI and windows.
    struct {
        std::function<void()> RefreshUI;
        // Toggles the pause and recolours the pause and speed buttons; until filled the clock
        // toggles GameData.GamePause itself.
        std::function<void()> PauseGame;
    } UIClass;
    struct {
        std::function<void()> UpdateWindow;
    } GridWindowClass;
    struct {
        std::function<void()> UpdataInfo;
    } CityBalanceWindow;
    struct {
        std::function<void()> UpdateInfo;
    } GlobalDataWindowClass;
    struct {
        std::function<void(bool CloseInfoLayer)> CloseButtonFuncStatic;
    } WindowTool;
    struct {
        std::function<void()> AutoSave;
        // Queues an alert of an already translated text with the button "确定".
        std::function<void(const std::string& text)> AddAlert;
    } EventManager;
    struct {
        std::function<void()> LackOfMoney;
    } AlertWindowClass;
    struct {
        std::function<void()> MaxLandPriceCheck;
    } NewsPaperWindowClass;

    // Platform switches: pause again after every day (a developer switch of the scene).
    struct {
        std::function<bool()> OpenDayPause;
    } PlatformManager;

    // Told after every committed day (maintainer runs follow the clock through it).
    std::function<void(const DayStep& day)> DayEnded;
};

}  // namespace veltrane::simulation
