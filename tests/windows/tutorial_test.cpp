/*
 * Tests the tutorial from its step list up to the running scene. The first tests use plain state:
 * they check the list for desktop and mobile, and the condition that finishes a step. The fixture
 * then builds a game scene with a named city, and its tests let frames pass so that the tutorial
 * shows windows, pays finished steps and ends. Progress is kept in two places, the TutorialState
 * for the running steps and the city's list of finished step names, and payments are read from a
 * ledger hook.
 */
#include "economy/money_tool.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/tutorial_step_commands.h"
#include "kit/window_ids.h"
#include "simulation/day_clock_holds.h"
#include "view/camera_manager.h"
#include "view/view_hooks.h"
#include "windows/scene_rig.h"
#include "windows/setting_toggles.h"
#include "windows/tutorial.h"
#include "windows/tutorial_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

TEST(TutorialSteps, FortyOnDesktopThirtySevenOnMobile) {
    const std::vector<TutorialStep> desktop = AddAllTutorial(false);
    const std::vector<TutorialStep> mobile = AddAllTutorial(true);
    ASSERT_EQ(desktop.size(), 40u);
    ASSERT_EQ(mobile.size(), 37u);
    EXPECT_EQ(desktop.front().Name, "地图移动");
    EXPECT_EQ(mobile.front().Name, "建立市政厅");
    EXPECT_EQ(desktop.back().Name, "升级研究所");
    // A step's Index is its place in the list, counted from 0, while the panel counts from 1:
    // index 2 is shown as 3/40.
    for (std::size_t i = 0; i < desktop.size(); ++i) EXPECT_EQ(desktop[i].Index, static_cast<int32_t>(i));
    EXPECT_EQ(desktop[4].Name, "让游戏时间流动");
    // The same step stands at 4 on desktop and at 1 on mobile. That shift of three is the whole
    // difference between 40 and 37, so the steps left out on mobile all come before it.
    EXPECT_EQ(mobile[1].Name, "让游戏时间流动");
    EXPECT_NE(desktop[4].Text, mobile[1].Text) << "the mobile player has no space bar";
}

TEST(TutorialSteps, EachStepHasItsOwnTest) {
    state::GameData city;
    city.mapData = std::make_shared<state::MapData>();
    state::SystemData settings;
    view::CameraState camera;
    // The view refers to the three objects and holds no copies, so every change made to them below
    // is seen through it without building it again.
    const TutorialView view{city, settings, camera};
    const auto finished = [&](std::string_view name) { return TutorialStepFinished(name, view); };
    // This step asks for nothing: it counts as finished even on an untouched city.
    EXPECT_TRUE(finished("便捷操作"));
    EXPECT_FALSE(finished("欢迎来到Veltrane")) << "a name the list does not hold never finishes";
    EXPECT_FALSE(finished("地图移动"));
    camera.IsMoveFinish = true;
    EXPECT_TRUE(finished("地图移动"));
    city.TotalLowComDemandMet = 500;
    EXPECT_FALSE(finished("建造第二个商业区")) << "more than 500";
    city.TotalLowComDemandMet = 501;
    EXPECT_TRUE(finished("建造第二个商业区"));
    const struct {
        const char* step;
        int32_t level;
    } levels[] = {{"提升城市等级至小型村庄", 1}, {"提升城市等级至大型村庄", 2}, {"提升城市等级至小型城镇", 3}, {"提升城市等级至中型城镇", 4}};
    for (const auto& c : levels) {
        // Each level is tried from one below. For the step that wants level 2, a city at level 1
        // fails and a city at level 2 passes.
        city.NowCityLevel = c.level - 1;
        EXPECT_FALSE(finished(c.step)) << c.step;
        city.NowCityLevel = c.level;
        EXPECT_TRUE(finished(c.step)) << c.step;
    }
    EXPECT_FALSE(finished("建造一所小学"));
    // The step goes by the list of block types built for the first time, so an entry there is
    // enough and no tile has to hold the school.
    city.FirstBuildBlockTypeList->emplace_back("BigPrimarySchool");
    EXPECT_TRUE(finished("建造一所小学"));
    // Reaching the number is enough here, 599 failing and 600 passing, whereas the demand above
    // has to go past its 500.
    city.mapData->Population = 599;
    EXPECT_FALSE(finished("让人口达到600"));
    city.mapData->Population = 600;
    EXPECT_TRUE(finished("让人口达到600"));
}

// The tutorial of a named new city in a built game scene, its panel and window over a canvas.
class TutorialInGameScene : public ::testing::Test, protected testing::SceneRig {
protected:
    TutorialInGameScene() : SceneRig("System_Map1") {
        run.City().OpenTutorial = true;
        run.City().HaveNameCity = true;
        run.Context().Get<economy::MoneyState>().hooks.ledger = [this](float amount) { ledger.push_back(amount); };
    }
    // Kept out of the constructor so that a test can first change the city, as the one with every
    // step finished does, or can leave the tutorial unbuilt.
    void Start() { BuildTutorial(run.Engine(), run.Context(), *canvas, Root()); }
    std::string Panel() {
        return canvas->Find("TutorialManager/Tutorial/TutorislaText")->GetComponent<engine::ui::Text>()->Shown();
    }
    TutorialState& State() { return run.Context().Get<TutorialState>(); }
    // Counts 60 frames to a second and drops any fraction of a frame: 0.75 gives 45 frames and 0.1
    // gives 6.
    void Seconds(double seconds) { engine::testing::Frames(run.Engine(), static_cast<int>(seconds * 60)); }

    std::vector<float> ledger;
};

TEST_F(TutorialInGameScene, TheFirstStepShowsItsWindowAndHoldsTheClock) {
    Start();
    Seconds(2);
    EXPECT_EQ(Panel(), "地图移动(1/40)");
    EXPECT_TRUE(ui::WindowTool::IsOpen(run.Context(), kit::kTutorialWindow));
    EXPECT_EQ(run.Context().Get<simulation::DayClockHolds>().Holding(), "TutorialWindow.IsInCurrentPage");
    EXPECT_TRUE(run.Context().Get<view::TutorialCameraFlags>().Start_Camera_Distance_Detection);
    // Showing a step pays nothing; money comes only when a step is finished.
    EXPECT_TRUE(ledger.empty());
}

// A step without a picture keeps no place for one: its text stands under the title, the window
// is as tall as the text and the button row, and a longer text makes a taller window.
TEST_F(TutorialInGameScene, TheWindowOfAStepWithoutAPictureIsAsTallAsItsText) {
    Start();
    Seconds(2);
    ASSERT_TRUE(ui::WindowTool::IsOpen(run.Context(), kit::kTutorialWindow));
    engine::Object& bg = *Root().Find("TutorialWindow/Bg");
    // Reads the live transform at each call, while text below returns a copy taken at the call.
    // Both must be called again after the step changes.
    const auto height = [&] { return bg.GetComponent<engine::ui::RectTransform>()->SizeDelta().y; };
    const auto text = [&] { return *bg.Find("ContentText")->GetComponent<engine::ui::RectTransform>(); };
    EXPECT_FALSE(bg.Find("Image")->ActiveSelf());
    const float shortWindow = height();
    // Title, text, buttons (70 high, 30 above the bottom): the text ends a little above the row.
    const float textBottom = text().AnchoredPosition().y + text().SizeDelta().y;
    EXPECT_LT(text().AnchoredPosition().y, 200);
    // The buttons take the lowest 100, which is 70 of height over a margin of 30. The two bounds
    // together allow a gap of 0 to 40 between the text and the row.
    EXPECT_LE(textBottom, shortWindow - 100);
    EXPECT_GE(textBottom, shortWindow - 140);
    EXPECT_LT(shortWindow, 500);
    // The index in the state and the step drawn by the window are set separately, and both have to
    // name step 2.
    State().DoingIndex = 2;
    Root().Find("TutorialWindow")->GetComponent<TutorialWindow>()->FindTutorial(2);
    Seconds(0.1);
    EXPECT_GT(height(), shortWindow) << "the shortcuts' text is three lines longer";
}

// Two steps whose windows were read and whose tests hold are paid in one pass, and the panel names
// the third at once.
TEST_F(TutorialInGameScene, TwoStepsMetAtOncePayTwiceInOnePass) {
    Start();
    // A step needs its window read as well as its test met. The third step's test holds on any
    // city, yet it goes unpaid here because its window has not been marked as read.
    State().Tutorials[0].PopUp = State().Tutorials[1].PopUp = true;
    run.Context().Get<view::CameraState>().IsMoveFinish = true;
    run.Context().Get<view::CameraState>().isScrollingTutorialFinish = true;
    Seconds(0.75);
    EXPECT_EQ(ledger, (std::vector<float>{game::TutorialRewardMoney, game::TutorialRewardMoney}));
    EXPECT_EQ(Panel(), "便捷操作(3/40)");
    EXPECT_EQ(run.City().FinishedTutorial->size(), 2u);
}

// A city whose steps are all finished ends the tutorial at the first pass, with the secretary's
// closing lines and no payment.
TEST_F(TutorialInGameScene, ACityWithEveryStepFinishedEndsTheTutorialWithoutPaying) {
    // Finished steps are matched by name, so the names come from the desktop list, the one this
    // scene runs. They have to be in the city before Start.
    for (const TutorialStep& step : AddAllTutorial(false)) run.City().FinishedTutorial->emplace_back(step.Name);
    Start();
    Seconds(1.5);
    EXPECT_FALSE(run.City().OpenTutorial);
    EXPECT_TRUE(ledger.empty());
    ASSERT_EQ(run.City().ListEventData->size(), 4u);
    EXPECT_EQ(run.City().ListEventData.Get().front()->PeopleName.str(), "Secretary");
    EXPECT_FALSE(canvas->Find("TutorialManager/Tutorial")->ActiveSelf());
}

TEST_F(TutorialInGameScene, AStepIsPaidOnceAndOnlyWhileTheTutorialRuns) {
    Start();
    game::CommandVerbs verbs;
    game::RegisterTutorialStepVerbs(verbs);
    // Returns the refusal, where an empty optional means that the command went through. Words that
    // do not parse make std::get throw, which fails the test.
    const auto run_ = [&](const char* name) {
        game::CommandParse parsed = verbs.Parse(std::vector<std::string>{"tutorial-step", name});
        auto& command = *std::get<std::unique_ptr<game::Command>>(parsed);
        EXPECT_EQ(command.Describe(), std::string("tutorial-step ") + name);
        return game::RunCommand(run.Context(), command).refusal;
    };
    EXPECT_EQ(run_("便捷操作"), std::nullopt);
    EXPECT_TRUE(run_("便捷操作")) << "paid once";
    EXPECT_TRUE(run_("欢迎来到Veltrane"));
    run.City().OpenTutorial = false;
    EXPECT_TRUE(run_("地图缩放"));
    // Of the four attempts only the first was paid, so a refused command leaves the money alone.
    EXPECT_EQ(ledger, std::vector<float>{game::TutorialRewardMoney});
}

// The settings' Tutorial switch reads the city's tutorial and turns it off through its command.
TEST_F(TutorialInGameScene, TheSettingsSwitchTurnsTheTutorialOff) {
    // The tutorial is never started here: the switch reads the flag that the constructor set on
    // the city.
    EXPECT_TRUE(GetToggleValue(run.Context(), "OpenTutorial"));
    SetToggleValue(run.Context(), 0, "OpenTutorial", false);
    EXPECT_FALSE(run.City().OpenTutorial);
    EXPECT_FALSE(GetToggleValue(run.Context(), "OpenTutorial"));
}

}  // namespace
}  // namespace veltrane::windows
