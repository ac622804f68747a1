/*
 * Clicks through the research window in a running game scene and checks the city's money, research
 * queue and lab level against what the window shows. The fixture prepares a rich city with a level
 * 1 lab and records money changes from then on. Tests reach the window through the HUD's quick
 * page, or from a tile's upgrade window, which names a project to highlight. The window works on
 * the city's own data, so a test sets money or lab level before opening it and reads the same
 * fields after a click.
 */
#include "game_scene_run.h"

#include "economy/money_tool.h"
#include "engine/ui/graphic.h"
#include "kit/style.h"
#include "kit/window_ids.h"
#include "windows/grid_window_class.h"
#include "windows/research_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr const char* kBg = "WindowFatherNode/ResearchWindow/Bg/";

// The research window over the game scene of a town at city level 3 with its research lab, its
// money changes counted.
class ResearchWindowInGame : public ::testing::Test {
protected:
    ResearchWindowInGame() {
        EXPECT_EQ(run.Build(), std::nullopt);
        // Set before the city's money is filled in by plain assignment, which does not pass
        // through the ledger; tests can therefore compare the ledger with exact lists.
        run.context.Get<economy::MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
        state::GameData& city = run.City();
        city.Money = 1000000;
        city.NowCityLevel = 3;
        // The lab is entered twice, as the tile's type and in the city's record of types by tile.
        // Both must name tile 12, or the city would disagree with its map.
        city.mapData->ReturnTileByID(12)->BlockType = "ResearchLab";
        city.ChangeBlockTypeRecordDict("ResearchLab", 12, true);
        city.ResearchLabLevel = 1;
        city.PauseResearch = false;
        city.FirstBuildBlockTypeList->emplace_back("ResearchLab");
        // Lets the scene run on the changed city before a test clicks.
        run.Frames(2);
    }
    std::string Bg(const std::string& rest) { return std::string(kBg) + rest; }
    std::string OneTime(const std::string& rest) { return Bg("ScrollView_OneTime/Viewport/Content/" + rest); }
    std::string Queued(const std::string& rest) { return Bg("ScrollView_Queue/Viewport/Content/" + rest); }
    // The research button lies on the quick page, so the quick button has to be clicked first.
    void OpenFromTheHud() {
        probe.ClickOn("HUD/Bottom/BottomLine1/QuickButton");
        probe.ClickOn("HUD/Bottom/BottomLine1/QuickButton/QuickPage/ResearchButton");
    }

    testing::GameSceneRun run;
    testing::SceneProbe probe{run};
    std::vector<float> ledger;
};

// Follows one project from the offer to the queue and back. Its price of 100000 leaves 900000 of
// the million, and cancelling restores the full sum.
TEST_F(ResearchWindowInGame, QueuingAndCancellingAProjectChargesAndRefundsExactlyItsPrice) {
    OpenFromTheHud();
    ASSERT_TRUE(probe.IsOpen(kit::kResearchWindow));
    EXPECT_EQ(probe.TextOf(Bg("ReseachIngLabel")), "<b>正在研究:</b> 无");
    EXPECT_EQ(probe.TextOf(Bg("ResearchLabLevel/Value")), "1");
    EXPECT_EQ(probe.TextOf(Bg("ResearchSpeed/Value")), "100%");
    EXPECT_EQ(probe.TextOf(OneTime("ExChange/State")), "未研究");
    // The price is written in units of ten thousand: 10万 is the 100000 charged below.
    EXPECT_EQ(probe.TextOf(OneTime("ExChange/Cost")), "需要资金 10万  研究耗费 60天 需要研究所等级 1");
    EXPECT_TRUE(probe.Shown(OneTime("ExChange/StartBtn")));
    // A project of a higher city level shows only when it unlocks.
    EXPECT_EQ(probe.TextOf(OneTime("BigSchoolExpand/Cost")), "");
    EXPECT_FALSE(probe.Shown(OneTime("BigSchoolExpand/StartBtn")));
    probe.Screenshot("research-window");

    probe.ClickOn(OneTime("ExChange/StartBtn"));
    // The whole ledger is compared, so a second charge or a stray payment would fail too.
    EXPECT_EQ(ledger, std::vector<float>{-100000});
    EXPECT_EQ(run.City().Money, 900000);
    EXPECT_FALSE(probe.Shown(OneTime("ExChange/StartBtn")));
    EXPECT_EQ(probe.TextOf(OneTime("ExChange/State")), "研究中\n0.00%");
    // The number on the queue's tab counts the queued project, even while the other tab is open.
    EXPECT_EQ(probe.TextOf(Bg("Tag/Queue/TimesRest/Text")), "1");

    probe.ClickOn(Bg("Tag/Queue"));
    EXPECT_FALSE(probe.Shown(Bg("ScrollView_OneTime")));
    ASSERT_TRUE(probe.Shown(Queued("ExChange/CancelBtn")));
    probe.Screenshot("research-window-queue");
    probe.ClickOn(Queued("ExChange/CancelBtn"));
    // The refund is a ledger entry of its own; the charge is not taken back out.
    EXPECT_EQ(ledger, (std::vector<float>{-100000, 100000}));
    EXPECT_EQ(run.City().Money, 1000000);
    EXPECT_TRUE(run.City().ResearchSequence->empty());
    // Money and queue change with the click, while the list's lines are counted only after two
    // more frames.
    run.Frames(2);
    EXPECT_EQ(probe.Find(Bg("ScrollView_Queue/Viewport/Content"))->Children().size(), 0u);
    EXPECT_EQ(probe.TextOf(Bg("Tag/Queue/TimesRest/Text")), "0");
    probe.ClickOn(Bg("Tag/OneTime"));
}

TEST_F(ResearchWindowInGame, TooLittleMoneyRefusesAProjectAndChargesNothing) {
    // One short of the project's price of 100000, which tests the exact limit.
    run.City().Money = 99999;
    OpenFromTheHud();
    probe.ClickOn(OneTime("ExChange/StartBtn"));
    run.Frames(2);
    // The refusal must come before any charge: an empty ledger rules out a charge followed by a
    // refund.
    EXPECT_TRUE(ledger.empty());
    EXPECT_TRUE(run.City().ResearchSequence->empty());
    ASSERT_TRUE(probe.IsOpen(kit::kAlertWindow));
    EXPECT_EQ(probe.TextOf("WindowFatherNode/AlertWindow/MainText"), "资金不足");
}

// Starts at level 9 so that a single upgrade reaches level 10, where the button goes away. The
// upgrade costs 900000, which the two million covers.
TEST_F(ResearchWindowInGame, TheLabRisesAfterItsQuestionAndItsUpgradeHidesAtLevelTen) {
    run.City().ResearchLabLevel = 9;
    run.City().Money = 2000000;
    OpenFromTheHud();
    ASSERT_TRUE(probe.Shown(Bg("UpgradeBtn")));
    probe.ClickOn(Bg("UpgradeBtn"));
    ASSERT_TRUE(probe.IsOpen(kit::kConfirmWindow));
    run.Frames(10);  // the dialog fits itself to its text first
    EXPECT_NE(probe.TextOf("WindowFatherNode/ConfirmWindow/MainText").find("9"), std::string::npos);
    probe.ClickOn("WindowFatherNode/ConfirmWindow/Bg/OKButton");
    EXPECT_EQ(run.City().ResearchLabLevel, 10);
    EXPECT_EQ(ledger, std::vector<float>{-900000});
    // Confirming closes the question but leaves the research window open, with its figures brought
    // up to date.
    EXPECT_TRUE(probe.IsOpen(kit::kResearchWindow));
    EXPECT_FALSE(probe.Shown(Bg("UpgradeBtn")));
    EXPECT_EQ(probe.TextOf(Bg("ResearchLabLevel/Value")), "10");
    EXPECT_EQ(probe.TextOf(Bg("ResearchSpeed/Value")), "150%");
}

// Pausing needs a confirmed question, whereas resuming changes the city on the click itself.
TEST_F(ResearchWindowInGame, PauseAsksFirstAndResumeActsAtOnce) {
    OpenFromTheHud();
    probe.ClickOn(Bg("PauseBtn"));
    ASSERT_TRUE(probe.IsOpen(kit::kConfirmWindow));
    run.Frames(10);  // the dialog fits itself to its text first
    // The click alone has changed nothing yet; only the OK button pauses.
    EXPECT_FALSE(run.City().PauseResearch);
    probe.ClickOn("WindowFatherNode/ConfirmWindow/Bg/OKButton");
    EXPECT_TRUE(run.City().PauseResearch);
    EXPECT_EQ(probe.TextOf(Bg("ReseachIngLabel")), "暂停运营");
    ASSERT_TRUE(probe.Shown(Bg("ContinueBtn")));
    probe.ClickOn(Bg("ContinueBtn"));
    EXPECT_FALSE(run.City().PauseResearch);
    EXPECT_FALSE(probe.IsOpen(kit::kConfirmWindow));
    EXPECT_TRUE(probe.Shown(Bg("PauseBtn")));
}

// The upgrade window of a bus stop leads to one project. The research window must then leave the
// tab last used, scroll to that project and mark it, for this opening only.
TEST_F(ResearchWindowInGame, ATechnologysResearchButtonOpensTheProjectsTabAtItsLineHighlighted) {
    // The last tab shown was the queue.
    OpenFromTheHud();
    probe.ClickOn(Bg("Tag/Queue"));
    probe.ClickOn(Bg("CloseButton"));
    ASSERT_FALSE(probe.IsOpen(kit::kResearchWindow));

    run.City().mapData->ReturnTileByID(13)->BlockType = "BusStop";
    run.City().ChangeBlockTypeRecordDict("BusStop", 13, true);
    // Opens the tile's window directly, without a click on the map.
    probe.Find("WindowFatherNode/GridWindow")->GetComponent<GridWindowClass>()->ShowFor(13);
    run.Frames(2);
    probe.ClickOn("WindowFatherNode/GridWindow/Main/ButtonGroup/Upgrade");
    probe.ClickOn("WindowFatherNode/GridUpgradeWindow/Bg/Scroll View/Viewport/Content/DoubleDeckBus/ResearchButton");
    ASSERT_TRUE(probe.IsOpen(kit::kResearchWindow));
    run.Frames(2);
    EXPECT_TRUE(probe.Shown(Bg("ScrollView_OneTime")));
    EXPECT_FALSE(probe.Shown(Bg("ScrollView_Queue")));
    // The wanted name is used up by the opening; left in place, it would mark the line again next
    // time.
    EXPECT_TRUE(run.context.Get<ResearchWindowState>().TargetResearchName.empty());
    // Reads the background colour of a project's line. A line in the plain dark page colour is not
    // highlighted.
    const auto colour = [this](const std::string& line) {
        return probe.Find(OneTime(line))->GetComponent<engine::ui::Image>()->GetColor();
    };
    EXPECT_NE(colour("DoubleDeckBus"), kit::Style::kPageDark);
    EXPECT_EQ(colour("ExChange"), kit::Style::kPageDark);
    // Far down the list, the line stands in the list's view.
    const engine::Rect view = probe.Find(Bg("ScrollView_OneTime/Viewport"))->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Rect line = probe.Find(OneTime("DoubleDeckBus"))->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // One pixel of slack on both edges allows for rounding in the layout.
    EXPECT_GE(line.y, view.y - 1);
    EXPECT_LE(line.y + line.height, view.y + view.height + 1);
    probe.Screenshot("research-window-from-a-tile");

    // Opened as usual, no line is highlighted.
    probe.ClickOn(Bg("CloseButton"));
    ui::WindowTool::CloseButtonFuncStatic(run.context, true);
    run.Frames(2);
    OpenFromTheHud();
    ASSERT_TRUE(probe.IsOpen(kit::kResearchWindow));
    EXPECT_EQ(colour("DoubleDeckBus"), kit::Style::kPageDark);
}

}  // namespace
}  // namespace veltrane::windows
