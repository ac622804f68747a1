#include "game_scene_run.h"

#include "kit/window_ids.h"
#include "ui/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

using testing::GameSceneRun;
using testing::SceneProbe;
using Events = std::vector<engine::InputEvent>;

constexpr const char* kSubmit = "WindowFatherNode/CityLevelWindow/Bg/UpgradeButton";
constexpr const char* kLine = "WindowFatherNode/PeopleSayWindow/Bg";

engine::Rect ScreenRect(SceneProbe& probe, const std::string& path) {
    return probe.Find(path)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void Space(GameSceneRun& run) {
    run.Frame(Events{engine::KeyEvent{engine::Key::Space, true}});
    run.Frame(Events{engine::KeyEvent{engine::Key::Space, false}});
    run.Frames(3);
}

// A town of level 0 that meets the first level, its city-level window open until the secretary
// asks for the submission.
void OpenReadyCityLevel(GameSceneRun& run, SceneProbe& probe) {
    run.City().NowCityLevel = 0;
    ASSERT_EQ(run.Build(), std::nullopt);
    run.City().mapData->Population = 5000;
    ui::WindowTool::OpenWindow(run.context, kit::kCityLevelWindow);
    run.Frames(60);
    ASSERT_TRUE(probe.IsOpen(kit::kPeopleSayWindow));
}

// The secretary's two lines point to Submit: they stand where it stays in sight, in every
// language; a line over the bare map keeps the bottom of the screen.
TEST(LevelUpSubmit, TheSecretarysLinesLeaveSubmitInSight) {
    for (const char* language : {"SC", "TC", "EN", "DE", "JP"}) {
        GameSceneRun run;
        game::SettingsOf(run.context).Language = language;
        SceneProbe probe{run};
        OpenReadyCityLevel(run, probe);
        EXPECT_FALSE(Overlap(ScreenRect(probe, kLine), ScreenRect(probe, kSubmit))) << language;
        probe.Screenshot(std::string("level_up_submit_") + language);
    }
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    SceneProbe probe{run};
    ui::EventManager::AddPeopleSay(run.context, "太好了，市长，我们可以提交城市等级认证了！", -1, -1, -1, "确定", "Secretary",
                                   false);
    run.Frames(10);
    ASSERT_TRUE(probe.IsOpen(kit::kPeopleSayWindow));
    const engine::Rect line = ScreenRect(probe, kLine);
    EXPECT_GT(line.y, 1080 / 2) << "over the map the line stands low";
}

// After Submit every line of the association and the secretary goes by Space, one line a press,
// and Space pauses nothing meanwhile.
TEST(LevelUpSubmit, AfterSubmitSpaceConfirmsEachLine) {
    GameSceneRun run;
    SceneProbe probe{run};
    OpenReadyCityLevel(run, probe);
    Space(run);
    Space(run);
    ASSERT_FALSE(probe.IsOpen(kit::kPeopleSayWindow));
    const bool paused = run.City().GamePause;
    probe.ClickOn(kSubmit);
    run.Frames(5);
    ASSERT_EQ(run.City().NowCityLevel, 1);
    const auto queued = [&run] { return run.City().ListEventData->size(); };
    // Seven lines before the animation: the secretary's and six of the association's.
    for (int line = 0; line < 7; ++line) {
        ASSERT_TRUE(probe.IsOpen(kit::kPeopleSayWindow)) << "line " << line;
        const std::size_t before = queued();
        Space(run);
        EXPECT_EQ(queued(), before - 1) << "line " << line;
    }
    // The animation, then the rewards, confirmed by their button; the congratulation and the
    // secretary's line for the new level follow, each gone by Space.
    run.Frames(200);
    ASSERT_TRUE(probe.IsOpen(kit::kCityLevelAwardWindow));
    for (int line = 0; line < 2; ++line) {
        ASSERT_TRUE(probe.IsOpen(kit::kPeopleSayWindow)) << "after the animation, line " << line;
        Space(run);
    }
    EXPECT_FALSE(probe.IsOpen(kit::kPeopleSayWindow));
    EXPECT_TRUE(run.City().ListEventData->empty());
    EXPECT_EQ(run.City().GamePause, paused);
}

// With the tutorial window open beneath, Space takes the line away and leaves the tutorial where
// it was.
TEST(LevelUpSubmit, SpaceConfirmsALineOverTheTutorialWindow) {
    GameSceneRun run;
    ASSERT_EQ(run.Build(), std::nullopt);
    SceneProbe probe{run};
    ui::WindowTool::OpenWindow(run.context, kit::kTutorialWindow);
    run.Frames(3);
    ASSERT_TRUE(probe.IsOpen(kit::kTutorialWindow));
    ui::EventManager::AddPeopleSay(run.context, "太好了，市长，我们可以提交城市等级认证了！", -1, -1, -1, "确定", "Secretary",
                                   false);
    run.Frames(10);
    ASSERT_TRUE(probe.IsOpen(kit::kPeopleSayWindow));
    Space(run);
    EXPECT_FALSE(probe.IsOpen(kit::kPeopleSayWindow));
    EXPECT_TRUE(probe.IsOpen(kit::kTutorialWindow));
}

}  // namespace
}  // namespace veltrane::windows
