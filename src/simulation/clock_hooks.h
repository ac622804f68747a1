#pragma once

#include "game/hook_table.h"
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
// them in the game context; the game scene's build stops at any required one still empty.
#define VELTRANE_CLOCK_HOOKS(GROUP, HOOK, UI_HOOK, OPTIONAL)                                                     \
    /* Economy. */                                                                                               \
    GROUP(AchieveManager, HOOK(CheckComplete, void()))                                                           \
    GROUP(CityLevelStaticData, UI_HOOK(UpgradeCheck, void()))                                                    \
    GROUP(RangeManager, HOOK(Update, void()))                                                                    \
    GROUP(TaskManager,                                                                                           \
          HOOK(GeneraTaskCheck, void(bool OverMonth))                                                            \
          HOOK(AddDensityDownAlert, void(state::TileData& tile, std::string_view NeedValueType))                \
          HOOK(ClearTask, void(state::TileData& tile)))                                                         \
    GROUP(LoanWindowClass, HOOK(CalLoanSettlement, void()))                                                      \
    GROUP(MoneyTool, HOOK(MoneyChange, void(float value)))                                                       \
    /* The officer's monthly salary, and the salary paid in the current month. */                                \
    GROUP(OfficerWindowClass,                                                                                    \
          HOOK(Salary, float())                                                                                  \
          HOOK(SetSalary_Sent, void(float paid)))                                                                \
    GROUP(ResearchManager,                                                                                       \
          HOOK(Update, void(bool OverMonth))                                                                     \
          HOOK(ResearchCostCheck, float(int32_t level)))                                                         \
    GROUP(TradeContractManager, HOOK(UpdateUpgradePoint, void(bool OverMonth)))                                  \
    GROUP(TradeManager, HOOK(Update, void()))                                                                    \
    GROUP(IncomeManager,                                                                                         \
          HOOK(UpdateBefore, void())                                                                             \
          HOOK(IsValidTile, bool(state::TileData& tile))                                                        \
          HOOK(Update, void(state::TileData& tile))                                                             \
          HOOK(UpdateLater, void()))                                                                             \
    /* The demand pass has written the month's costs: the budget keeps the lines it summed. */                   \
    GROUP(Budget, HOOK(RecordCosts, void()))                                                                     \
    /* The newest four-yearly record is scored and its reward paid, as its panel shows it. */                    \
    GROUP(Evaluation, HOOK(EvaluateLatest, void()))                                                              \
                                                                                                                 \
    /* Construction. The demolish-all run: one batch of it, the index of its next tile, and its end              \
       (TotalTileCount -1). */                                                                                   \
    GROUP(AllDestoryWindowClass,                                                                                 \
          HOOK(IsDestorying, bool())                                                                             \
          HOOK(DestoryAll, void())                                                                               \
          HOOK(TotalTileCount, int32_t())                                                                        \
          HOOK(EndRun, void()))                                                                                  \
    GROUP(NoneGuihuaWindowClass, UI_HOOK(InNoneGuihuaWindow, bool()))                                            \
    GROUP(QuickLevelUpWindowClass, UI_HOOK(isInThisPage, bool()))                                                \
    /* Opens "SliderWindow" on the raise-maximum-level mode for the zone type. */                                \
    GROUP(SliderWindowClass, UI_HOOK(OpenRaiseMaxLevel, void(std::string_view BlockType)))                       \
                                                                                                                 \
    /* Map view: the end of the first-load phase (BlockManager.FirstLoad = false); the tile's highlight          \
       copy taken and hidden. */                                                                                 \
    GROUP(BlockManager, UI_HOOK(EndFirstLoad, void()))                                                           \
    GROUP(DrawTrafficFlowLine, UI_HOOK(HideTileCopy, void(const state::TileData& tile)))                         \
    GROUP(AnimateManager,                                                                                        \
          OPTIONAL(ResetRunningAnimateNum, "nothing reads the count of running animations", void()))             \
    /* The clock's own scene objects: the red screen edge, the small report notice and the status                \
       labels of the two passes. */                                                                              \
    GROUP(DateManagerScene,                                                                                      \
          UI_HOOK(RedEdge, void(bool shown))                                                                     \
          UI_HOOK(ShowReportWindow_Small, void())                                                                \
          OPTIONAL(BetaText, "not in the game yet: the daily pass's status label", void(std::string_view text))  \
          OPTIONAL(BetaText2, "not in the game yet: the continuous pass's status label",                         \
                   void(std::string_view text)))                                                                 \
                                                                                                                 \
    /* UI and windows. PauseGame toggles the pause and recolours the pause and speed buttons. */                 \
    GROUP(UIClass,                                                                                               \
          UI_HOOK(RefreshUI, void())                                                                             \
          UI_HOOK(PauseGame, void()))                                                                            \
    GROUP(GridWindowClass, UI_HOOK(UpdateWindow, void()))                                                        \
    GROUP(CityBalanceWindow, UI_HOOK(UpdataInfo, void()))                                                        \
    GROUP(GlobalDataWindowClass, UI_HOOK(UpdateInfo, void()))                                                    \
    GROUP(WindowTool, UI_HOOK(CloseButtonFuncStatic, void(bool CloseInfoLayer)))                                 \
    /* AddAlert queues an alert of an already translated text with the button "确定". */                         \
    GROUP(EventManager,                                                                                          \
          UI_HOOK(AutoSave, void())                                                                              \
          UI_HOOK(AddAlert, void(const std::string& text)))                                                      \
    GROUP(AlertWindowClass, UI_HOOK(LackOfMoney, void()))                                                        \
    GROUP(NewsPaperWindowClass, HOOK(MaxLandPriceCheck, void()))                                                 \
                                                                                                                 \
    /* Platform switches: pause again after every day (a developer switch of the scene). */                      \
    GROUP(PlatformManager, UI_HOOK(OpenDayPause, bool()))                                                        \
                                                                                                                 \
    /* Told after every committed day. */                                                                        \
    OPTIONAL(DayEnded, "only maintainer runs follow the clock from outside", void(const DayStep& day))

struct ClockHooks {
    VELTRANE_HOOKS(ClockHooks, "ClockHooks", VELTRANE_CLOCK_HOOKS)
};

}  // namespace veltrane::simulation
