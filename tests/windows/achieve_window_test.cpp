/*
 * Checks achievements in a running game: the card that pops up on completion, and the window that
 * sorts them into unfinished and finished tabs. The fixture makes the achievement list, builds the
 * scene and then wraps the economy's pop-up hook, so each request is recorded by name and still
 * reaches the card. The tests change the city's data, run frames until the economy notices, and
 * read the result through the probe by scene path.
 */
#include "game_scene_run.h"

#include "economy/achievements.h"
#include "economy/economy_services.h"
#include "engine/ui/graphic.h"
#include "kit/window_ids.h"
#include "windows/achieve_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

constexpr const char* kBg = "WindowFatherNode/AchieveWindow/Bg/";
constexpr const char* kCard = "WindowFatherNode/AchieveDisplay";

// The achievement window over the game scene of a town, every pop-up the economy asks for counted.
class AchievementsInGame : public ::testing::Test {
protected:
    AchievementsInGame() {
        // The game's start makes the list; the scene run starts after it.
        economy::AchieveManager::Init(game::SettingsOf(run.context), false);
        EXPECT_EQ(run.Build(), std::nullopt);
        auto& show = run.context.Get<economy::EconomyServices>().hooks.showAchievement;
        // The handler already in place is copied into the lambda before the hook is overwritten.
        // Capturing it by reference would make the wrapper call itself without end, and leaving it
        // out would count pop-ups but show no card.
        show = [this, shown = show](const state::AchieveData& achievement) {
            shownNames.push_back(achievement.Name.str());
            shown(achievement);
        };
        run.Frames(2);
    }
    std::string Line(const std::string& name, const std::string& rest) {
        return std::string(kBg) + "Content/Viewport/Content/" + name + "/" + rest;
    }
    int TimesShown(const std::string& name) { return static_cast<int>(std::count(shownNames.begin(), shownNames.end(), name)); }

    // The probe is built from run, so run has to be declared first.
    testing::GameSceneRun run;
    testing::SceneProbe probe{run};
    std::vector<std::string> shownNames;
};

TEST_F(AchievementsInGame, AnAchievementCompletedInTheRunningGameShowsItsCardOnceAndIsInTheFinishedTab) {
    run.City().IsBankrupt = true;
    // Completion is noticed some frames after the flag is set, so the loop waits up to 1200 frames
    // and stops at the first pop-up.
    for (int frame = 0; frame < 1200 && TimesShown("Bankruptcy") == 0; ++frame) run.Frames(1);
    ASSERT_EQ(TimesShown("Bankruptcy"), 1);
    EXPECT_TRUE(probe.Shown(kCard));
    EXPECT_EQ(probe.TextOf(std::string(kCard) + "/Achievement/TextBg/Name"), localisation::LanguageOf(run.context).trans("Bankruptcy"));
    EXPECT_TRUE(run.context.Get<economy::AchieveDisplay>().IsDisplaying);
    probe.Screenshot("achievement-card");
    // The card's seconds are turned into frames at 60 a second, with five to spare.
    run.Frames(static_cast<int>(AchieveDisplayClass::kShownSeconds * 60) + 5);
    // Another achievement may have taken the card meanwhile, so this fails only if the card is up
    // and still names Bankruptcy.
    EXPECT_FALSE(probe.Shown(kCard) && run.context.Get<economy::AchieveDisplay>().Name == "Bankruptcy");
    // The city stays bankrupt during these frames, so a completion checked again without regard to
    // its finished state would raise the count.
    run.Frames(300);
    EXPECT_EQ(TimesShown("Bankruptcy"), 1) << "a completed achievement shows no more";

    ui::WindowTool::OpenWindow(run.context, kit::kAchieveWindow);
    run.Frames(1);
    ASSERT_TRUE(probe.IsOpen(kit::kAchieveWindow));
    EXPECT_FALSE(probe.Shown(Line("Bankruptcy", "Name"))) << "the unfinished tab first";
    EXPECT_TRUE(probe.Shown(Line("Population10W", "Name")));
    EXPECT_EQ(probe.TextOf(Line("Population10W", "Cost")), "当前进度: 0%");
    EXPECT_EQ(probe.TextOf(Line("Population10W", "State")), "未完成");
    // The expected counter is worked out from the live list, since other achievements may complete
    // during the run.
    const std::string counter = std::to_string(economy::AchieveManager::CountComplete(game::SettingsOf(run.context))) + "/" +
                                std::to_string(game::SettingsOf(run.context).AchieveDataList->size());
    EXPECT_EQ(probe.TextOf(std::string(kBg) + "AchieveCompleteNum"), counter);
    probe.Screenshot("achievement-window");
    // The tabs exclude each other: Bankruptcy appears with an empty progress text, and the
    // unfinished Population10W disappears.
    probe.ClickOn(std::string(kBg) + "Tag/Finish");
    ASSERT_TRUE(probe.Shown(Line("Bankruptcy", "Name")));
    EXPECT_EQ(probe.TextOf(Line("Bankruptcy", "State")), "已完成");
    EXPECT_EQ(probe.TextOf(Line("Bankruptcy", "Cost")), "");
    EXPECT_FALSE(probe.Shown(Line("Population10W", "Name")));

    // A finished one plays its card again when clicked, once no other card shows.
    probe.ClickOn(Line("Bankruptcy", "Name"));
    EXPECT_TRUE(probe.Shown(kCard));
    EXPECT_EQ(run.context.Get<economy::AchieveDisplay>().Name, "Bankruptcy");
    probe.ClickOn(std::string(kBg) + "CloseButton");
    EXPECT_FALSE(probe.IsOpen(kit::kAchieveWindow));
    ui::WindowTool::OpenWindow(run.context, kit::kAchieveWindow);
    run.Frames(1);
    EXPECT_TRUE(probe.Shown(Line("Bankruptcy", "Name"))) << "the finished tab is kept";
}

TEST_F(AchievementsInGame, ProgressBeyondTheNeedFillsTheBarAndReadsAHundred) {
    run.City().TotalTradeAmount = 5e6f;
    ui::WindowTool::OpenWindow(run.context, kit::kAchieveWindow);
    run.Frames(1);
    // A completed achievement leaves the unfinished tab and loses its progress text, so there
    // would be nothing left to check.
    if (economy::AchieveManager::HaveComplete(game::SettingsOf(run.context), "Trade100W")) GTEST_SKIP() << "completed meanwhile";
    EXPECT_EQ(probe.TextOf(Line("Trade100W", "Cost")), "当前进度: 100%");
    // The fill stops at exactly 1 however far the amount goes beyond the need, just as the text
    // stops at 100%.
    EXPECT_EQ(probe.Find(Line("Trade100W", "ProgressBar"))->GetComponent<engine::ui::Image>()->FillAmount(), 1);
}

}  // namespace
}  // namespace veltrane::windows
