/*
 * Checks the notes and buttons of the grid window's information panel: a task's deadline, the
 * button that gives the task up, the waiting mark and the resource finder. Tests change the city's
 * data directly, show a tile, run frames and then click on the canvas. Giving up a task passes
 * through the Confirm hook, which the fixture replaces.
 */
#include "construction/tile_commands.h"
#include "game_windows_rig.h"
#include "startup/scene_window_hooks.h"
#include "windows/grid_window_class.h"

#include <gtest/gtest.h>

namespace veltrane::windows {
namespace {

const std::string kPanel = "WindowFatherNode/GridWindow/GuihuaInfo/";

class InfoPanelNotes : public ::testing::Test, protected testing::GameWindowsRig {
protected:
    InfoPanelNotes() {
        EXPECT_EQ(f.RefusalOf(construction::CityHallCommand(f.Id(0, 1))), "");
        EXPECT_EQ(f.RefusalOf(construction::ZoneCommand(f.Id(3, 1), "LowRes")), "");
        // Takes the place of the question window: it notes which question was asked and answers
        // yes at once by calling ok, so one click runs through to its effect.
        f.context.Get<startup::SceneWindowHooks>().Confirm = [this](std::string_view kind, std::function<void()> ok) {
            asked.emplace_back(kind);
            ok();
        };
    }
    // The task belongs to the tile at (3, 1), the same one that Show() displays.
    state::TaskData& Task(bool reminder) {
        state::Ref<state::TaskData>& task = f.City().TaskDataList->emplace_back(std::make_shared<state::TaskData>());
        task->TileID = f.Id(3, 1);
        task->TaskType = "DensityDown";
        task->IsReminder = reminder;
        // The extra half day shows that the deadline counts whole days: 42.5 days left must read
        // 42, not 43.
        task->EndDate = f.City().Date + 42.5f;
        return *task;
    }
    void Show() {
        windows.gridWindow->ShowFor(f.Id(3, 1));
        engine::testing::Frames(engine, 2);
    }
    std::vector<std::string> asked;
};

TEST_F(InfoPanelNotes, ATaskShowsItsDeadlineAndIsGivenUpAfterTheQuestion) {
    Task(false);
    Show();
    ASSERT_TRUE(Shown(kPanel + "EndText"));
    std::string deadline = f.Site().T("截止时间:{Day}天");
    // 5 is the length of {Day}. The translated pattern has to contain that placeholder, since
    // replace throws when find comes back empty-handed.
    deadline.replace(deadline.find("{Day}"), 5, "42");
    EXPECT_EQ(TextOf(kPanel + "EndText"), deadline);
    ASSERT_TRUE(Shown(kPanel + "GiveUpButton"));
    Screenshot("info-panel-task");
    ClickOn(kPanel + "GiveUpButton");
    EXPECT_EQ(asked, std::vector<std::string>{"GiveUpTask"});
    EXPECT_TRUE(f.City().TaskDataList->empty());
}

TEST_F(InfoPanelNotes, AReminderCannotBeGivenUpAndAWaitingTileShowsItsMark) {
    Task(true);
    Show();
    EXPECT_TRUE(Shown(kPanel + "EndText"));
    EXPECT_FALSE(Shown(kPanel + "GiveUpButton"));
    // The command is not refused for a reminder, yet the task stays in the list, so an empty
    // refusal does not prove that a task was removed.
    ASSERT_EQ(f.RefusalOf(construction::GiveUpTaskCommand(f.Id(3, 1))), "");
    EXPECT_EQ(f.City().TaskDataList->size(), 1u);
    // A building without a growth hint, waiting for its reach.
    ASSERT_EQ(f.RefusalOf(construction::BuildCommand(f.Id(5, 1), "WaterTower")), "");
    f.City().WaitForCheckCanReachTileID_Hash->insert(f.Id(5, 1));
    windows.gridWindow->ShowFor(f.Id(5, 1));
    engine::testing::Frames(engine, 2);
    EXPECT_TRUE(Shown(kPanel + "Waitting"));
    EXPECT_FALSE(Shown(kPanel + "EndText"));
}

}  // namespace
}  // namespace veltrane::windows

namespace veltrane::windows {
namespace {

// The finder of a building that must stand on a map resource only looks: on a map without iron it
// says so, and builds or selects nothing.
TEST_F(InfoPanelNotes, TheResourceFinderOfAMineSaysTheMapHasNone) {
    f.City().NowCityLevel = 10;
    windows.gridWindow->ShowFor(f.Id(6, 1));
    engine::testing::Frames(engine, 1);
    windows.gridWindow->ChooseCategoryButton("Industry");
    windows.gridWindow->ClickRow("IronMine");
    engine::testing::Frames(engine, 1);
    ASSERT_TRUE(Shown(kPanel + "FindResourceButton"));
    EXPECT_NE(TextOf(kPanel + "FindResourceButton").find(f.Site().T("Iron")), std::string::npos);
    Screenshot("resource-finder");
    // Taken before the clicks, because each of the two adds one event of its own; a repeated
    // message is not held back.
    const std::size_t before = f.City().ListOneTimeEventData->size();
    ClickOn(kPanel + "FindResourceButton");
    ClickOn(kPanel + "FindResourceButton");
    EXPECT_EQ(f.City().ListOneTimeEventData->size(), before + 2);
    EXPECT_EQ(f.At(6, 1).BlockType, "none");
    // The button depends on the chosen row, so moving to the water tower takes it away again.
    windows.gridWindow->ClickRow("WaterTower");
    engine::testing::Frames(engine, 1);
    EXPECT_FALSE(Shown(kPanel + "FindResourceButton"));
}

}  // namespace
}  // namespace veltrane::windows
