/*
 * Tests the on-screen task list, the shortcut window and the view help inside a built game scene.
 * Tasks are pushed straight into the city, and the list picks them up as frames run, putting the
 * player's own before the reminders. Giving a task up goes through a command and the list is read
 * again after more frames. The help tests open and close windows through the window stack and
 * watch the city's flag for help already read.
 */
#include "construction/tile_commands.h"
#include "engine/png.h"
#include "engine/rasteriser.h"
#include "engine/ui/text.h"
#include "kit/window_ids.h"
#include "ui/templates.h"
#include "ui/window_tool.h"
#include "windows/help_windows.h"
#include "windows/scene_rig.h"
#include "windows/task_list.h"
#include "windows/tutorial.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// The end date is a day on the city's calendar and not a length of time. The tile number
// identifies the task when it is given up.
state::Ref<state::TaskData> Task(int32_t tile, bool reminder, float endDate) {
    auto task = std::make_shared<state::TaskData>();
    task->TileID = tile;
    task->IsReminder = reminder;
    task->TaskType = "DensityDown";
    task->EndDate = endDate;
    return task;
}

// Tasks 1, 4 and 8 are reminders. The seven others come first in their own order, which leaves one
// of the eight places, and reminder 1 takes it; 4 and 8 are cut. The result holds positions in the
// city's list, not tasks.
TEST(ShownTasks, ThePlayersTasksComeBeforeTheRemindersUpToEight) {
    state::GameData city;
    for (int i = 0; i < 10; ++i) city.TaskDataList->push_back(Task(i, i == 1 || i == 4 || i == 8, 90));
    EXPECT_EQ(ShownTasks(city, 8), (std::vector<std::size_t>{0, 2, 3, 5, 6, 7, 9, 1}));
}

class TaskListInGameScene : public ::testing::Test, protected testing::SceneRig {
protected:
    // The templates are loaded before the list is built. The task list hangs from the canvas
    // itself, while the help windows go under the node that holds all windows.
    TaskListInGameScene() : SceneRig("System_Map2") {
        ui::GetPrefeb::Load(run.Context(), run.Engine());
        BuildTaskList(run.Engine(), *canvas);
        BuildHelpWindows(run.Engine(), run.Context(), Root());
    }
    std::string TextOf(const std::string& path) {
        engine::Object* node = canvas->Find(path);
        return node ? node->GetComponent<engine::ui::Text>()->Shown() : "(missing)";
    }
    bool Shown(const std::string& path) {
        engine::Object* node = canvas->Find(path);
        return node && node->ActiveInHierarchy();
    }
    // Returns the refusal, so a value means the task was kept and an empty optional means it was
    // given up. Tests that expect a refusal can therefore use EXPECT_TRUE.
    std::optional<game::Refusal> GiveUp(int32_t tile) {
        return game::RunCommand(run.Context(), *construction::GiveUpTaskCommand(tile)).refusal;
    }
};

TEST_F(TaskListInGameScene, TheLinesShowTheTasksWithTheirDeadlinesAndOnlyTheirOwnCanBeGivenUp) {
    // The clock stands still, so the day's task check keeps the tasks as they are.
    run.City().GamePause = true;
    // Day 10 makes the deadlines 40 - 10 = 30 and 100 - 10 = 90 days. The reminder is pushed first
    // but must be shown second.
    run.City().Date = 10;
    run.City().TaskDataList->push_back(Task(5, true, 100));
    run.City().TaskDataList->push_back(Task(7, false, 40));
    engine::testing::Frames(run.Engine(), 2);
    ASSERT_TRUE(Shown("TaskFatherNode/0"));
    ASSERT_TRUE(Shown("TaskFatherNode/1"));
    EXPECT_FALSE(Shown("TaskFatherNode/2"));
    EXPECT_EQ(TextOf("TaskFatherNode/0/Bg/Icon/DateText"), "截止时间:30天") << "the player's task first";
    EXPECT_EQ(TextOf("TaskFatherNode/1/Bg/Icon/DateText"), "截止时间:90天");
    EXPECT_TRUE(Shown("TaskFatherNode/0/AbandonButton"));
    EXPECT_FALSE(Shown("TaskFatherNode/1/AbandonButton"));
    EXPECT_NE(TextOf("TaskFatherNode/1/Bg/Text"), "") << "the reminder says what to keep";
    // The picture is drawn and saved just when the variable names a folder; an ordinary run skips
    // it.
    if (const char* folder = std::getenv("VELTRANE_SCREENSHOTS")) {
        const std::optional<engine::Image> image = engine::Rasterise(run.Engine().BuildDrawList());
        ASSERT_TRUE(image);
        EXPECT_TRUE(engine::SavePng(*image, std::filesystem::path(folder) / "task-list.png"));
    }

    // Tasks come once the city hall stands.
    run.City().mapData->HaveGov = true;
    EXPECT_TRUE(GiveUp(5)) << "a reminder stays";
    EXPECT_TRUE(GiveUp(2)) << "a tile without a task";
    EXPECT_EQ(GiveUp(7), std::nullopt);
    ASSERT_EQ(run.City().TaskDataList->size(), 1u);
    engine::testing::Frames(run.Engine(), 2);
    EXPECT_TRUE(Shown("TaskFatherNode/0"));
    EXPECT_FALSE(Shown("TaskFatherNode/1"));
}

// Counts the lines under the scrolled content, so adding or removing a shortcut line means
// changing the number here too.
TEST_F(TaskListInGameScene, TheShortcutWindowListsEveryKey) {
    ui::WindowTool::OpenWindow(run.Context(), kit::kHotKeyWindow, true);
    engine::testing::Frames(run.Engine(), 1);
    engine::Object* content = canvas->Find("WindowFatherNode/HotKeyWindow/Bg/Scroll View/Viewport/Content");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->ChildCount(), 23u);
}

// Closing the help of the land-price view while its hint is up marks the help read; on another
// view it does not.
TEST_F(TaskListInGameScene, TheLandPriceHelpIsMarkedReadOnlyOnItsOwnView) {
    // The hint is up for both views, which leaves the view's name as the one difference between
    // them. Pollution goes first because the city's flag is not reset in between and must still be
    // false after it.
    run.Context().Get<Tutotial_Var_Manager>().LandPriceHelp_Detection = true;
    OpenLayerHelpWindow(run.Context(), "Pollution");
    engine::testing::Frames(run.Engine(), 2);
    EXPECT_EQ(TextOf("WindowFatherNode/LayerHelpWindow/Bg/ContentText"), "PollutionHelp");
    ui::WindowTool::CloseWindow(run.Context(), kit::kLayerHelpWindow);
    EXPECT_FALSE(run.City().HaveLookLandPriceHelp);
    OpenLayerHelpWindow(run.Context(), "LandPrice");
    engine::testing::Frames(run.Engine(), 2);
    ui::WindowTool::CloseWindow(run.Context(), kit::kLayerHelpWindow);
    EXPECT_TRUE(run.City().HaveLookLandPriceHelp);
    EXPECT_TRUE(run.Context().Get<Tutotial_Var_Manager>().LandPriceHelp_Detection) << "the flag stays up";
}

}  // namespace
}  // namespace veltrane::windows
