/*
 * Calls the builders of the economy's windows one after another with the same window root, then
 * moves three dialogs to the end of the root's children. The move has to come after the builders,
 * since a window added later would stand behind the dialogs in the child order and so above them.
 */
#include "windows/economy_windows.h"

#include "kit/window_ids.h"
#include "windows/achieve_window.h"
#include "windows/dev_point_window.h"
#include "windows/district_windows.h"
#include "windows/loan_window.h"
#include "windows/race_windows.h"
#include "windows/report_window.h"
#include "windows/research_window.h"
#include "windows/trade_centre_window.h"

namespace veltrane::windows {

void BuildEconomyWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot) {
    BuildLoanWindow(engine, context, windowRoot);
    BuildResearchWindow(engine, context, windowRoot);
    BuildTradeWindows(engine, context, windowRoot);
    BuildAchieveWindows(engine, context, windowRoot);
    BuildDevPointAndOfficerWindows(engine, context, windowRoot);
    BuildReportWindows(engine, context, windowRoot);
    BuildDistrictWindows(engine, context, windowRoot);
    BuildRaceWindows(engine, context, windowRoot);
    // The framework's dialogs stay above these windows: a refusal's alert shows over its window.
    for (std::string_view dialog : {kit::kAlertWindow, kit::kConfirmWindow, kit::kTipsWindow}) {
        // A dialog the root does not hold is skipped. Each one found goes past those moved before
        // it, so kTipsWindow ends up last.
        if (engine::Object* node = windowRoot.Find(dialog)) node->SetAsLastSibling();
    }
}

}  // namespace veltrane::windows
