/*
 * Plays the city report in a running game scene, both as the player opens it and as the game does
 * after an evaluation. The fixture builds the scene, then notes money changes in a ledger, so a
 * test can tell a report that only shows figures from the record day that pays. Tests write the
 * evaluation history first, open the window and let frames pass before they read it. A new report
 * also holds the day clock and the keys, and both holds must be gone once it closes.
 */
#include "game_scene_run.h"

#include "economy/evaluation.h"
#include "economy/money_tool.h"
#include "kit/window_ids.h"
#include "simulation/date_tool.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_input.h"
#include "ui/event_manager.h"
#include "windows/report_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr const char* kBg = "WindowFatherNode/ReportWindow/Bg/";
constexpr const char* kPanel = "WindowFatherNode/ReportWindow_Small";

// Makes one evaluation with just the figures these tests compare; other fields keep their
// defaults.
std::shared_ptr<state::HistoryData> Snapshot(float date, float population, int32_t built, float score) {
    auto snapshot = std::make_shared<state::HistoryData>();
    snapshot->Date = date;
    snapshot->Population = population;
    snapshot->BuiltBlock = built;
    snapshot->Score = score;
    return snapshot;
}

// The report windows over the game scene of a town, its money changes counted.
class ReportInGame : public ::testing::Test {
protected:
    ReportInGame() {
        EXPECT_EQ(run.Build(), std::nullopt);
        // Set after Build and before the first frames, so the ledger leaves out money moved while
        // the scene was built but has what those frames move.
        run.context.Get<economy::MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
        run.Frames(2);
    }
    void TwoEvaluations() {
        auto& list = *run.City().HistoryDatas;
        list.clear();
        // The dates lie 1461 days apart, which is four years with one leap day.
        list.push_back(Snapshot(1463, 20000, 100, 300));
        list.push_back(Snapshot(2924, 25000, 100, 450));
    }
    std::string Bg(const std::string& rest) { return std::string(kBg) + rest; }
    engine::Color Colour(const std::string& path) { return probe.Find(path)->GetComponent<engine::ui::Text>()->GetColor(); }

    testing::GameSceneRun run;
    // The probe is built from the run, so it must be declared after it.
    testing::SceneProbe probe{run};
    std::vector<float> ledger;
};

TEST_F(ReportInGame, TheReportShowsTheLastTwoEvaluationsWithTheirChangesAndOnlyCloses) {
    // One evaluation has nothing to be compared with, so the window shows its no-data label in
    // place of the figures.
    run.City().HistoryDatas->resize(1);
    ui::WindowTool::OpenWindow(run.context, kit::kReportWindow);
    run.Frames(1);
    EXPECT_TRUE(probe.Shown(Bg("NoDataLabel")));
    EXPECT_FALSE(probe.Shown(Bg("New")));
    probe.ClickOn(Bg("CloseButton"));

    TwoEvaluations();
    ui::WindowTool::OpenWindow(run.context, kit::kReportWindow);
    run.Frames(1);
    ASSERT_TRUE(probe.IsOpen(kit::kReportWindow));
    EXPECT_FALSE(probe.Shown(Bg("NoDataLabel")));
    EXPECT_EQ(probe.TextOf(Bg("Past/Population/Text")), "20000");
    // The bracket holds the new figure less the past one: 25000 - 20000 = +5000. A rise is green.
    EXPECT_EQ(probe.TextOf(Bg("New/Population/Text")), "25000(+5000)");
    EXPECT_EQ(Colour(Bg("New/Population/Text")), kit::ColorData::MidGreen);
    // No change is written as a bare 0 without a plus sign.
    EXPECT_EQ(probe.TextOf(Bg("New/BuiltTiles/Text")), "100(0)") << "an unchanged figure reads red";
    EXPECT_EQ(Colour(Bg("New/BuiltTiles/Text")), kit::ColorData::GuihuaInfoBgRed);
    EXPECT_EQ(probe.TextOf(Bg("New/Score/Text")), "450(+150)");
    EXPECT_TRUE(probe.Shown(Bg("ConfirmButton")));
    probe.Screenshot("report-window");
    probe.ClickOn(Bg("ConfirmButton"));
    EXPECT_FALSE(probe.IsOpen(kit::kReportWindow));
    EXPECT_TRUE(ledger.empty()) << "the report pays nothing";
}

TEST_F(ReportInGame, ANewReportHoldsTheClockAndTheKeysUntilItsCountdownClosesIt) {
    TwoEvaluations();
    OpenNewReport(run.context);
    run.Frames(1);
    ASSERT_TRUE(probe.IsOpen(kit::kReportWindow));
    // The hold is known by its name, so this also proves that the report, and no other part, stops
    // the clock.
    EXPECT_EQ(run.context.Get<simulation::DayClockHolds>().Holding(), std::optional<std::string_view>("ReportWindowClass.IsNewReport"));
    EXPECT_TRUE(run.context.Get<startup::GameSceneInputHooks>().IsNewReport());
    EXPECT_FALSE(probe.Shown(Bg("ConfirmButton")));
    EXPECT_FALSE(probe.Shown(Bg("New/Population/Text")));
    // The figures appear over time. The loop ends as soon as the confirm button shows and gives up
    // after 900 frames, so a report that stalls fails below and does not hang the test.
    for (int frame = 0; frame < 60 * 15 && !probe.Shown(Bg("ConfirmButton")); ++frame) run.Frames(1);
    EXPECT_TRUE(probe.Shown(Bg("New/Population/Text")));
    EXPECT_EQ(probe.TextOf(Bg("New/Score/Text")), "450(+150)");
    ASSERT_TRUE(probe.Shown(Bg("ConfirmButton")));
    // Two Chinese characters take six bytes in UTF-8; whatever follows them on the button is left
    // out of the comparison.
    EXPECT_EQ(probe.TextOf(Bg("ConfirmButton")).substr(0, 6), "确定");
    run.Frames(60 * 6);
    EXPECT_FALSE(probe.IsOpen(kit::kReportWindow)) << "closed by itself";
    EXPECT_EQ(run.context.Get<simulation::DayClockHolds>().Holding(), std::nullopt);
    EXPECT_FALSE(run.context.Get<startup::GameSceneInputHooks>().IsNewReport());
    EXPECT_TRUE(ledger.empty());
}

// A dialogue line that leads to the report opens it as a new report once confirmed: the windows
// under the line close, and the report holds the clock and the keys as a new report does.
TEST_F(ReportInGame, ADialogueLineThatLeadsToTheReportOpensItAsANewReport) {
    TwoEvaluations();
    // Opened only so that a window lies under the dialogue line and can be seen to close.
    ui::WindowTool::OpenWindow(run.context, kit::kLoanWindow);
    ui::EventManager::AddPeopleSay(run.context, "城市报告", -1, -1, 1, "确定", "Secretary", false);
    run.Frames(3);
    ASSERT_TRUE(probe.IsOpen(kit::kPeopleSayWindow));
    run.context.Get<startup::GameSceneInputHooks>().PeopleSayConfirm();
    run.Frames(1);
    EXPECT_FALSE(probe.IsOpen(kit::kPeopleSayWindow));
    EXPECT_FALSE(probe.IsOpen(kit::kLoanWindow));
    ASSERT_TRUE(probe.IsOpen(kit::kReportWindow));
    EXPECT_TRUE(run.context.Get<ReportState>().IsNewReport);
    EXPECT_EQ(run.context.Get<simulation::DayClockHolds>().Holding(), std::optional<std::string_view>("ReportWindowClass.IsNewReport"));
    // A report opened by the player has this button at once; its absence here marks the new
    // report.
    EXPECT_FALSE(probe.Shown(Bg("ConfirmButton")));
}

TEST_F(ReportInGame, TheFourYearlyRecordPaysItsRewardOnceAndItsPanelShowsAndGoes) {
    // Searches for the first record day, so the test keeps no date of its own.
    float recordDay = 1;
    while (!simulation::DateTool::IsFourYearlyRecordDay(recordDay)) recordDay += 1;
    // Starting a day early lets the running clock cross into the record day and do the evaluation
    // itself.
    run.City().Date = recordDay - 1;
    run.City().GamePause = false;
    run.City().GameSpeed = 5;
    for (int frame = 0; frame < 600 && run.City().Date < recordDay; ++frame) run.Frames(1);
    ASSERT_GE(run.City().Date, recordDay);
    ASSERT_GE(run.City().HistoryDatas->size(), 2u);
    // Worked out from the evaluation just recorded, since the score is not known beforehand.
    const float reward = std::floor(economy::Evaluation::RewardMoney(run.City().HistoryDatas->back()->Score, run.City().GameDifficulty));
    // Counted by amount, because other money changes may stand in the ledger as well.
    EXPECT_EQ(std::count(ledger.begin(), ledger.end(), reward), 1) << "the reward is paid as the evaluation is recorded";
    // Marks the ledger's length, so that later payments can be told from those of the record day.
    const std::size_t changes = ledger.size();
    EXPECT_TRUE(probe.Shown(kPanel));
    run.Frames(60);
    probe.Screenshot("report-panel");
    run.Frames(60 * 4);
    EXPECT_FALSE(probe.Shown(kPanel));
    EXPECT_EQ(std::count(ledger.begin(), ledger.end(), reward), 1);
    EXPECT_LE(ledger.size(), changes + 1) << "at most the month's balance since";
}

}  // namespace
}  // namespace veltrane::windows
