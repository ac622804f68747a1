#include "ui_rig.h"

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/window_ids.h"
#include "state/game_data.h"
#include "ui/ui_hooks.h"
#include "ui/ui_state.h"
#include "ui/window_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace veltrane::ui {
namespace {

using testing::UiRig;

// The node of the scene tree dump at `path`, or null.
const nlohmann::json* DumpedNode(const nlohmann::json& node, const std::string& path) {
    if (node.contains("path") && node["path"] == path) return &node;
    for (const char* list : {"scenes", "objects", "children"}) {
        if (!node.contains(list)) continue;
        for (const auto& child : node[list]) {
            if (const auto* found = DumpedNode(child, path)) return found;
        }
    }
    return nullptr;
}

std::vector<std::string> Names(game::GameContext& context) {
    std::vector<std::string> names;
    for (engine::Object* window : WindowTool::Stack(context)) names.push_back(window->Name());
    return names;
}

TEST(WindowStack, OpenListsOnceAndBackShowsTheWindowBelowAgain) {
    UiRig rig;
    rig.AddWindow("FirstWindow");
    rig.AddWindow("SecondWindow");
    WindowTool::OpenWindow(rig.context, "FirstWindow", true);
    WindowTool::OpenWindow(rig.context, "FirstWindow", true);  // already open: not listed twice
    WindowTool::OpenWindow(rig.context, "SecondWindow", true);
    EXPECT_EQ(Names(rig.context), (std::vector<std::string>{"FirstWindow", "SecondWindow"}));
    engine::Object* first = WindowTool::FindWindow(rig.context, "FirstWindow");
    WindowTool::AddWindowList(rig.context, *WindowTool::FindWindow(rig.context, "SecondWindow"));
    EXPECT_EQ(Names(rig.context).size(), 2u) << "the top is never pushed twice in a row";

    ASSERT_TRUE(WindowTool::IsOpen(rig.context, "SecondWindow"));
    WindowTool::backButtonStatic(rig.context, true, false);
    EXPECT_EQ(Names(rig.context), (std::vector<std::string>{"FirstWindow"}));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, "SecondWindow"));
    WindowTool::CloseWindow(rig.context, "FirstWindow");
    EXPECT_TRUE(Names(rig.context).empty());
    EXPECT_EQ(WindowTool::FindWindow(rig.context, "NoSuchWindow"), nullptr);
}

TEST(WindowStack, EscapeTheRightButtonAndBackspaceCloseTheTop) {
    UiRig rig;
    rig.AddWindow("FirstWindow");
    rig.AddWindow("SecondWindow");
    rig.AddWindow("ThirdWindow");
    for (const char* name : {"FirstWindow", "SecondWindow", "ThirdWindow"}) WindowTool::OpenWindow(rig.context, name);
    rig.Frames();
    ASSERT_TRUE(rig.Shown("UICanvas/WindowFatherNode/ThirdWindow"));
    rig.Key(engine::Key::Escape);
    EXPECT_FALSE(rig.Shown("UICanvas/WindowFatherNode/ThirdWindow"));
    ASSERT_TRUE(rig.Shown("UICanvas/WindowFatherNode/SecondWindow"));
    rig.Click({200, 200}, engine::MouseButton::Right);
    EXPECT_FALSE(rig.Shown("UICanvas/WindowFatherNode/SecondWindow"));
    EXPECT_TRUE(rig.Shown("UICanvas/WindowFatherNode/FirstWindow"));
    rig.Key(engine::Key::Backspace);
    EXPECT_TRUE(Names(rig.context).empty());
    const nlohmann::json tree = rig.engine.DumpTree();
    const nlohmann::json* third = DumpedNode(tree, "UICanvas/WindowFatherNode/ThirdWindow");
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE((*third)["active"].get<bool>());
}

TEST(WindowStack, EscapeWithNothingOpenOpensTheSystemMenuTheOtherKeysOnlyCloseAll) {
    UiRig rig;
    int menus = 0;
    rig.context.Get<UiHooks>().UIClass.OpenSettingWindow = [&] { ++menus; };
    rig.Click({200, 200}, engine::MouseButton::Right);
    rig.Key(engine::Key::Backspace);
    EXPECT_EQ(menus, 0);
    rig.Key(engine::Key::Escape);
    EXPECT_EQ(menus, 1);
}

TEST(WindowStack, BackspaceInAFieldBeingTypedInDoesNotGoBack) {
    UiRig rig;
    engine::Object& window = rig.AddWindow("FirstWindow");
    kit::Place(kit::InputField(rig.engine, *window.Find("Bg"), "Name", engine::ui::TextValue()), {0, 1},
                 {20, -90}, {300, 56});
    WindowTool::OpenWindow(rig.context, "FirstWindow");
    rig.Frames();
    rig.Click(rig.CentreOf("UICanvas/WindowFatherNode/FirstWindow/Bg/Name"));
    rig.Frame({engine::TextEvent{"ab"}});
    rig.Key(engine::Key::Backspace);
    EXPECT_TRUE(WindowTool::IsOpen(rig.context, "FirstWindow"));
    EXPECT_EQ(rig.engine.Find("UICanvas/WindowFatherNode/FirstWindow/Bg/Name/Text Area/Text")
                  ->GetComponent<engine::ui::Text>()
                  ->Shown(),
              "a");
}

TEST(WindowStack, BackOnTheMoveWindowClosesEveryWindow) {
    UiRig rig;
    rig.AddWindow("GridWindow");
    rig.AddWindow("MoveWindow");
    WindowTool::OpenWindow(rig.context, kit::kGridWindow);
    WindowTool::OpenWindow(rig.context, kit::kMoveWindow);
    ASSERT_TRUE(WindowTool::IsOpen(rig.context, kit::kGridWindow));
    ASSERT_TRUE(WindowTool::IsOpen(rig.context, kit::kMoveWindow));
    WindowTool::backButtonStatic(rig.context, true, false);
    EXPECT_TRUE(Names(rig.context).empty());
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, kit::kGridWindow));
}

TEST(WindowStack, BackOnTheTileWindowWithItsTrafficPageClosesOnlyThePage) {
    UiRig rig;
    engine::Object& grid = rig.AddWindow("GridWindow");
    engine::Object& page = kit::Node(rig.engine, grid, "TrafficLinePage");
    int refreshed = 0;
    rig.context.Get<UiHooks>().GridWindowClass.CloseTrafficLinePage = [&] { ++refreshed; };
    WindowTool::OpenWindow(rig.context, kit::kGridWindow);
    WindowTool::backButtonStatic(rig.context, true, false);
    EXPECT_FALSE(page.ActiveSelf());
    EXPECT_TRUE(grid.ActiveSelf());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(Names(rig.context), (std::vector<std::string>{"GridWindow"}));
}

TEST(WindowStack, BackWhileTheTutorialIsOpenClosesItWhereverItStands) {
    UiRig rig;
    rig.AddWindow("TutorialWindow");
    rig.AddWindow("FirstWindow");
    rig.context.Get<UiHooks>().TutorialWindow.InstanceActive = [] { return true; };
    WindowTool::OpenWindow(rig.context, kit::kTutorialWindow);
    WindowTool::OpenWindow(rig.context, "FirstWindow");
    ASSERT_TRUE(WindowTool::IsOpen(rig.context, kit::kTutorialWindow));
    WindowTool::backButtonStatic(rig.context, true, false);
    EXPECT_EQ(Names(rig.context), (std::vector<std::string>{"FirstWindow"}));
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, kit::kTutorialWindow));
}

// A level's rewards open over the level window and take the stack's top; the tutorial's window
// that opened over them is closed first all the same, and the two stay for the player.
TEST(WindowStack, BackClosesAnOpenTutorialWindowFirstAlsoWhenTheStackLostIt) {
    UiRig rig;
    rig.AddWindow("TutorialWindow");
    rig.AddWindow("CityLevelWindow");
    rig.AddWindow("CityLevelAwardWindow");
    rig.context.Get<UiHooks>().TutorialWindow.InstanceActive = [&rig] { return WindowTool::IsOpen(rig.context, kit::kTutorialWindow); };
    WindowTool::OpenWindow(rig.context, kit::kCityLevelWindow);
    WindowTool::OpenWindow(rig.context, kit::kTutorialWindow, false);
    WindowTool::OpenWindow(rig.context, kit::kCityLevelAwardWindow);
    WindowTool::backButtonStatic(rig.context, true, false);
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, kit::kTutorialWindow));
    EXPECT_TRUE(WindowTool::IsOpen(rig.context, kit::kCityLevelAwardWindow));
    EXPECT_TRUE(WindowTool::IsOpen(rig.context, kit::kCityLevelWindow));
    EXPECT_EQ(Names(rig.context), (std::vector<std::string>{"CityLevelWindow", "CityLevelAwardWindow"}));
}

TEST(WindowStack, CloseAllIsRefusedWhileANewCityIsNamed) {
    UiRig rig;
    rig.AddWindow("RenameWindow");
    WindowTool::OpenWindow(rig.context, kit::kRenameWindow);
    rig.context.Get<UiHooks>().RenameWindowClass.IsCurrentPage = [] { return true; };
    game::CityOf(rig.context).HaveNameCity = false;
    WindowTool::CloseButtonFuncStatic(rig.context, true);
    EXPECT_TRUE(WindowTool::IsOpen(rig.context, kit::kRenameWindow));
    game::CityOf(rig.context).HaveNameCity = true;
    WindowTool::CloseButtonFuncStatic(rig.context, true);
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, kit::kRenameWindow));
}

TEST(WindowStack, TheResearchWindowWithoutALabIsRefusedWithOneAlert) {
    UiRig rig;
    rig.AddWindow("ResearchWindow");
    WindowTool::OpenWindow(rig.context, kit::kResearchWindow);
    WindowTool::OpenWindow(rig.context, kit::kResearchWindow);
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, kit::kResearchWindow));
    EXPECT_EQ(game::CityOf(rig.context).ListEventData->size(), 1u);
}

TEST(WindowStack, TheSelectionIsDroppedOneFrameAfterTheLastWindowCloses) {
    UiRig rig;
    rig.AddWindow("GridWindow");
    int cleared = 0;
    rig.context.Get<UiHooks>().Selection.ClearSelection = [&] { ++cleared; };
    WindowTool::OpenWindow(rig.context, kit::kGridWindow);
    rig.Frames(2);
    cleared = 0;
    rig.Frames(3);
    EXPECT_EQ(cleared, 0) << "kept while the tile window is open";
    WindowTool::CloseWindow(rig.context, kit::kGridWindow);
    rig.Frames();
    EXPECT_EQ(cleared, 0) << "the frame the last window closed waits";
    rig.Frames();
    EXPECT_EQ(cleared, 1);
    rig.Frames();
    EXPECT_EQ(cleared, 2) << "while nothing is open, every frame";
}

TEST(WindowStack, TheCloseButtonOfAWindowGoesBack) {
    UiRig rig;
    rig.AddWindow("FirstWindow");
    WindowTool::OpenWindow(rig.context, "FirstWindow");
    rig.Frames();
    ASSERT_TRUE(WindowTool::IsOpen(rig.context, "FirstWindow"));
    rig.Click(rig.CentreOf("UICanvas/WindowFatherNode/FirstWindow/Bg/CloseButton"));
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, "FirstWindow"));
}

// A window opened from another is drawn above it, so it takes the clicks the other's shade would
// take; the tooltip stays above all.
TEST(WindowStack, AWindowOpenedFromAnotherLiesAboveIt) {
    UiRig rig;
    rig.AddWindow("SaveWindow");
    rig.AddWindow("MenuWindow");
    WindowTool::OpenWindow(rig.context, "MenuWindow");
    WindowTool::OpenWindow(rig.context, "SaveWindow");
    rig.Frames();
    engine::Object* menu = WindowTool::FindWindow(rig.context, "MenuWindow");
    engine::Object* save = WindowTool::FindWindow(rig.context, "SaveWindow");
    EXPECT_GT(save->SiblingIndex(), menu->SiblingIndex());
    EXPECT_LT(save->SiblingIndex(), WindowTool::FindWindow(rig.context, kit::kTipsWindow)->SiblingIndex());
    rig.Click(rig.CentreOf("UICanvas/WindowFatherNode/SaveWindow/Bg/CloseButton"));
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, "SaveWindow"));
    EXPECT_TRUE(WindowTool::IsOpen(rig.context, "MenuWindow"));
}

}  // namespace
}  // namespace veltrane::ui
