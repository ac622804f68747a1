/*
 * Checks the developers' panel and, at the end, the credits window. DebugRig opens the panel with
 * hooks in place that record executed commands and count settings writes; a test then presses
 * buttons by number and looks at the city, the settings, those records and the window stack. The
 * buttons take different routes: some run a journalled command, some write the settings through
 * the economy hook, and some hide the panel and open another window.
 */
#include "economy/economy_services.h"
#include "game/trace.h"
#include "game_windows_rig.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "startup/game_scene_input.h"
#include "ui/game_texts.h"
#include "windows/debug_window.h"
#include "economy/developer_commands.h"
#include "windows/different_window.h"
#include "windows/platform_windows.h"
#include "windows/industry_overview_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

// The buttons below this path are numbered from 1, and the tests use those numbers throughout.
const std::string kButtons = "WindowFatherNode/DebugWindow/Bg/Scroll View/Viewport/Content/";

struct DebugRig : testing::GameWindowsRig {
    // The hooks are set before the window opens, so anything it does on opening is recorded too.
    // They capture this, so the rig must stay where it was built and not be copied or moved.
    DebugRig() {
        engine.Ui().SetResolver(&f.context.Get<ui::GameTextResolver>());
        f.context.Get<economy::EconomyServices>().hooks.saveSettings = [this] { ++settingsWrites; };
        f.context.Get<game::CommandListeners>().executed = [this](const game::Command& command) {
            executed.push_back(command.Describe());
        };
        ui::WindowTool::OpenWindow(f.context, kit::kDebugWindow);
        engine::testing::Frames(engine, 1);
    }
    void Click(int button) { ClickOn(kButtons + "Button" + std::to_string(button)); }
    // A button below the list's fold, pressed as its click does.
    void Press(int button) {
        // Calls the window's handler directly, which takes an index from 0: Button1 is index 0.
        // The button must be 1 or more, since 0 would wrap round to a huge index.
        canvas->Find("WindowFatherNode/DebugWindow")->GetComponent<DebugWindowClass>()->Click(std::size_t(button - 1));
    }
    int OneTimeEvents(std::string_view text) {
        int count = 0;
        // The comparison adds 1 for each equal entry, so a notice that was posted twice is seen as
        // 2.
        for (const auto& event : f.City().ListOneTimeEventData.Get()) count += event == text;
        return count;
    }
    // Counts calls of the saveSettings hook only; a setting changed by its own command shows up in
    // executed.
    int settingsWrites = 0;
    std::vector<std::string> executed;
};

TEST(DebugWindow, TheMoneyGrantAddsTenMillionAsACommandAndItsNoticeOnce) {
    DebugRig rig;
    EXPECT_EQ(rig.TextOf(kButtons + "Button7"), "增加1000万资金");
    const float money = rig.f.City().Money;
    rig.Click(7);
    rig.Click(7);
    EXPECT_EQ(rig.f.City().Money, money + 2 * economy::kDeveloperMoneyGrant);
    EXPECT_EQ(rig.executed, (std::vector<std::string>{"grant money", "grant money"}));
    // Two grants are paid and journalled, but the same notice text is kept in the list only once.
    EXPECT_EQ(rig.OneTimeEvents("增加了1000万资金"), 1);
    // Honour and development points, floored at 0 as the city keeps them.
    rig.Press(13);
    rig.Press(16);
    EXPECT_EQ(rig.f.City().CitizenHonor, 1);
    EXPECT_EQ(rig.f.City().CityDevPoint, 100);
}

TEST(DebugWindow, ASwitchFlipsItsSettingRewritesItsTextAndWritesTheSettings) {
    DebugRig rig;
    EXPECT_EQ(rig.TextOf(kButtons + "Button1"), "免费建筑:False");
    rig.Click(1);
    EXPECT_TRUE(rig.f.settings.BigBuildingFree_V2);
    EXPECT_EQ(rig.TextOf(kButtons + "Button1"), "免费建筑:True");
    rig.Click(1);
    EXPECT_FALSE(rig.f.settings.BigBuildingFree_V2);
    EXPECT_EQ(rig.TextOf(kButtons + "Button1"), "免费建筑:False");
    // Through the setting's command, which writes the settings file at once.
    EXPECT_EQ(rig.executed, (std::vector<std::string>{"setting BigBuildingFree_V2 on", "setting BigBuildingFree_V2 off"}));
}

TEST(DebugWindow, ClearingTheAchievementsWritesNothingAndTheHighScoreIsWritten) {
    DebugRig rig;
    auto achievement = std::make_shared<state::AchieveData>();
    achievement->IsComplete = true;
    // The test keeps its own share of the achievement, so it can look at the same object after the
    // button has worked on it.
    rig.f.settings.AchieveDataList->push_back(achievement);
    rig.Press(17);
    EXPECT_FALSE(achievement->IsComplete);
    // Being 0 here also means that the single write counted at the end belongs to the high score
    // button alone.
    EXPECT_EQ(rig.settingsWrites, 0);
    (*rig.f.settings.MapHighScoreDic)[rig.f.City().mapData->MapFileName.str()] = 55;
    rig.Press(19);
    // Scores are kept by map file name. Reading with [] creates a missing entry as 0, so this
    // holds whether the button zeroes the score or removes it.
    EXPECT_EQ((*rig.f.settings.MapHighScoreDic)[rig.f.City().mapData->MapFileName.str()], 0);
    EXPECT_EQ(rig.settingsWrites, 1);
}

TEST(DebugWindow, OnlyTheWindowsTheGameHasAreOpenedAndThePanelHidesForThem) {
    DebugRig rig;
    EXPECT_TRUE(rig.Shown(kButtons + "Button10"));
    // A button whose target window doesn't exist is hidden, while its neighbour with a window
    // stays visible.
    EXPECT_FALSE(rig.Shown(kButtons + "Button11"));  // no trade window yet
    rig.Click(10);
    EXPECT_FALSE(rig.Shown("WindowFatherNode/DebugWindow"));
    EXPECT_EQ(ui::WindowTool::Top(rig.f.context)->Name(), kit::kIndustryOverviewWindow);
}

// Without a store, the panel is a desktop build's only way to the money grant and the ranking.
TEST(DebugWindow, TheMoneyGrantAndTheRankingOpenFromThePanel) {
    // Each button gets a fresh rig, because pressing one hides the panel that the other has to be
    // pressed on.
    for (const auto& [button, window] : {std::pair{20, kit::kMoneyGrantWindow}, std::pair{21, kit::kPlayerRankWindow}}) {
        DebugRig rig;
        ASSERT_TRUE(rig.Shown(kButtons + "Button" + std::to_string(button))) << window;
        rig.Press(button);
        engine::testing::Frames(rig.engine, 1);
        EXPECT_FALSE(rig.Shown("WindowFatherNode/DebugWindow"));
        EXPECT_TRUE(ui::WindowTool::IsOpen(rig.f.context, window)) << window;
    }
}

TEST(DebugWindow, TheFlatMapSwitchRedrawsTheMapAndTheDumpTracesTheKeysWithoutText) {
    DebugRig rig;
    int redraws = 0;
    // The hook is replaced after the panel has opened, so the button must look it up when pressed
    // and not keep an earlier copy.
    rig.f.context.Get<startup::GameSceneInputHooks>().RedrawAllTiles = [&] { ++redraws; };
    rig.Press(18);
    EXPECT_TRUE(rig.f.settings.Is2DMap);
    EXPECT_EQ(redraws, 1);
    std::vector<std::string> traced;
    // Each line is copied into a string, since the view is only relied on during the call.
    rig.f.context.Get<game::TraceSink>().SetWriter([&](std::string_view line) { traced.emplace_back(line); });
    // Asking for a key that has no text is what gets it noted; the button then dumps the noted
    // keys, and this one must be in the last traced line.
    localisation::LanguageOf(rig.f.context).trans("没有这个文本");
    rig.Press(9);
    ASSERT_FALSE(traced.empty());
    EXPECT_NE(traced.back().find("没有这个文本"), std::string::npos);
}

TEST(PicturesOfDebugWindow, TheWindow) {
    DebugRig rig;
    rig.Screenshot("DebugWindow");
}

}  // namespace
}  // namespace veltrane::windows

namespace veltrane::windows {
namespace {

TEST(DifferentWindow, TheCreditsReadChineseInSimplifiedChineseAndEnglishInEveryOtherLanguage) {
    for (const char* language : {"SC", "TC", "EN", "DE", "JP"}) {
        testing::GameWindowsRig rig;
        rig.engine.Ui().SetResolver(&rig.f.context.Get<ui::GameTextResolver>());
        // Set before the window is built and opened, so the choice of credits is made with this
        // language in force.
        rig.f.settings.Language = language;
        BuildDifferentWindow(rig.engine, rig.f.context, *rig.canvas->Find("WindowFatherNode"));
        ui::WindowTool::OpenWindow(rig.f.context, kit::kDifferentWindow);
        engine::testing::Frames(rig.engine, 1);
        const std::string credits = "WindowFatherNode/DifferentWindow/Bg/Credits/";
        // One of the two blocks is shown and the other hidden. Traditional Chinese falls on the
        // English side: only SC selects the Chinese block.
        EXPECT_EQ(rig.Shown(credits + "SC"), std::string(language) == "SC") << language;
        EXPECT_EQ(rig.Shown(credits + "EN"), std::string(language) != "SC") << language;
        rig.Screenshot(std::string("DifferentWindow-") + language);
    }
}

}  // namespace
}  // namespace veltrane::windows
