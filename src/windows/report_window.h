#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "state/sub_records.h"

#include <string>
#include <string_view>
#include <vector>

// The four-yearly evaluation's panel and the full report of the last two evaluations. The city has
// scored and paid an evaluation when it was recorded: both only show it.
namespace veltrane::windows {

// ReportWindowClass's flags: a new report plays its animation and holds the clock and the keys.
struct ReportState {
    bool IsNewReport = false;
    bool IsCurrentPage = false;
    bool IsAutoClose = false;
};

// One figure of a column: its element ("Population"), its text and colour.
struct ReportFigure {
    std::string element;
    std::string text;
    engine::Color colour{};
};
// The eight figures of a column in reveal order (date, population, built tiles, total land price,
// highest land price, income, GDP, score); the new column with its changes since the past.
std::vector<ReportFigure> ReportColumn(game::GameContext& context, const state::HistoryData& shown,
                                       const state::HistoryData* past);

class ReportWindowClass final : public engine::Component {
public:
    void ClickConfirmButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine NewReport();
    void ShowFigure(const std::string& column, const ReportFigure& figure);
};

class ReportWindowClass_Small final : public engine::Component {
protected:
    void OnEnable() override;

private:
    engine::Routine Reveal();
};

// The two windows, the clock's hook that shows the panel, and the new report's holds.
void BuildReportWindows(engine::Engine& engine, game::GameContext& context, engine::Object& windowRoot);
// The full report as a new report (the dialogue's call when the city association reports).
void OpenNewReport(game::GameContext& context);

}  // namespace veltrane::windows
