/*
 * Checks how a small scene rig tells the player about the city's state, through the warning button
 * and its window, the unlock notices, and the words a citizen says. The first two groups change
 * city fields, let frames run, and read the result back from canvas objects by path, so what they
 * see depends on how much frame time has passed since the change. The citizen lines need no scene:
 * a tile goes into a plain function and a text key and colour come out.
 */
#include "economy/officer.h"
#include "engine/ui/text.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "ui/window_tool.h"
#include "windows/citizen_say.h"
#include "windows/city_level.h"
#include "windows/scene_rig.h"
#include "windows/unlock_bubble.h"
#include "windows/warning_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

class HudNotices : public ::testing::Test, protected testing::SceneRig {
protected:
    HudNotices() : SceneRig("System_Map2") {}
    std::string TextOf(const std::string& path) {
        return canvas->Find(path)->GetComponent<engine::ui::Text>()->Shown();
    }
    // Expected texts are looked up from the same language data as the shown ones, so the
    // comparisons hold whatever wording a key has.
    std::string T(std::string_view key) { return localisation::LanguageOf(run.Context()).trans(key); }
};

// A new city warns of what it lacks, the last warning on the button in red; the window lists them
// all in the order of the rules, and the button follows the city four times a second.
TEST_F(HudNotices, TheWarningButtonShowsTheLastWarningAndTheWindowThemAll) {
    // With its lab, the research waits for an order.
    run.City().PauseResearch = false;
    BuildWarnings(run.Engine(), run.Context(), *canvas, Root());
    engine::testing::Frames(run.Engine(), 2);
    EXPECT_EQ(TextOf("WarnningButton/Text"), T("NoCityHall"));
    EXPECT_EQ(canvas->Find("WarnningButton/Text")->GetComponent<engine::ui::Text>()->GetColor().r,
              kit::ColorData::GuihuaInfoBgRed.r);
    ui::WindowTool::OpenWindow(run.Context(), kit::kWarningWindow, true);
    engine::testing::Frames(run.Engine(), 1);
    const std::string lines = "WindowFatherNode/WarnningWindow/Bg/Scroll View/Viewport/Content/";
    std::vector<std::string> shown;
    // Lines are numbered from 0 and the walk stops at the first number that is not found, so the
    // list must be numbered without gaps to be read whole.
    for (int i = 0; canvas->Find(lines + "WarnningLine" + std::to_string(i)); ++i) {
        shown.push_back(TextOf(lines + "WarnningLine" + std::to_string(i) + "/Text"));
    }
    // The last entry is the same text the button showed above, which ties the button to the end of
    // this list.
    EXPECT_EQ(shown, (std::vector<std::string>{T("ResearchIdle"), T("LackOfEletric"), T("LackOfWater"), T("NoCityHall")}));

    run.City().mapData->HaveGov = true;
    // At 60 frames a second, 8 frames have run since the button was built, about 0.13 s, so the
    // old text is still expected. The next 12 make it 20, about 0.33 s, which is past the quarter
    // second.
    engine::testing::Frames(run.Engine(), 5);
    EXPECT_EQ(TextOf("WarnningButton/Text"), T("NoCityHall")) << "redrawn only every quarter second";
    engine::testing::Frames(run.Engine(), 12);
    EXPECT_EQ(TextOf("WarnningButton/Text"), T("LackOfWater"));
}

// A city at level 6 told of neither unlock hears of the time machine first and of the officer in a
// later pass, each once, and never over an open window.
TEST_F(HudNotices, UnlockNoticesComeOneAtATimeNeverOverAWindow) {
    // Level 6 must be high enough for the officer's unlock too, or the second notice would not be
    // due.
    ASSERT_GE(6, economy::OfficerWindowClass::OfficeUnlockCityLevel);
    run.City().NowCityLevel = 6;
    BuildWarnings(run.Engine(), run.Context(), *canvas, Root());
    ui::WindowTool::OpenWindow(run.Context(), kit::kWarningWindow, true);
    BuildUnlockBubble(run.Engine(), *canvas);
    // Four seconds pass with the window open, and the flag still being false shows that the notice
    // was held back and not marked as told.
    engine::testing::Frames(run.Engine(), 4 * 60);
    EXPECT_FALSE(run.City().IsTimeMachineAlertShowed) << "a window is open";
    ui::WindowTool::CloseWindow(run.Context(), kit::kWarningWindow);
    std::vector<std::string> notices;
    // Twenty seconds are stepped one frame at a time so that no short notice is missed. A text is
    // recorded when it differs from the last one recorded, so a notice that stays up for many
    // frames counts once.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        engine::testing::Frames(run.Engine(), 1);
        engine::Object* content = canvas->Find("BubbleAlert/Content");
        const std::string text = TextOf("BubbleAlert/Content/Text");
        if (content->ActiveSelf() && (notices.empty() || notices.back() != text)) notices.push_back(text);
    }
    EXPECT_EQ(notices, (std::vector<std::string>{T("时光机已解锁"), T("政府官员已解锁")}));
    EXPECT_TRUE(run.City().IsTimeMachineAlertShowed);
    EXPECT_TRUE(run.City().IsOfficeUnlockAlertShowed);
}

TEST(CitizenSayText, TheLowestSatisfactionChoosesTheWordsAndTheirColour) {
    // The rows sit close to the steps in value: 59 is brown and 60 dark grey, 79 is dark grey and
    // 80 blue. Below 80 the kind of satisfaction picks the words, as "Safe" and "Unknown" show; at
    // 80 and 90 the rows differ by block type.
    const struct {
        std::string kind;
        float value;
        std::string blockType;
        std::string key;
        engine::Color colour;
    } cases[] = {
        {"Safe", 10, "Res", "这里不安全......", kit::ColorData::TextRed},
        {"Safe", 20, "Res", "这里不安全......", kit::ColorData::TextBrown},
        {"Safe", 60, "Res", "希望更多警察", kit::ColorData::TextDarkGray},
        {"Unknown", 59, "Res", "这里一团糟", kit::ColorData::TextBrown},
        {"Unknown", 79, "Res", "城市还可以", kit::ColorData::TextDarkGray},
        {"Job", 80, "Res", "这里生活还不错", kit::ColorData::TextBlue},
        {"Job", 90, "Com", "做生意的好地方", kit::ColorData::TextBlue},
        {"Job", 90, "Man", "全力生产", kit::ColorData::TextBlue},
        {"Job", 90, "Office", "绝佳地段", kit::ColorData::TextBlue},
        {"Job", 100, "Park", "我爱市长", kit::ColorData::TextBlue},
    };
    for (const auto& c : cases) {
        state::TileData tile;
        tile.MinSatisfaction = c.kind;
        tile.MinSatisfactionRate = c.value;
        tile.BlockType = c.blockType;
        const CitizenLine line = CitizenSayText(tile);
        EXPECT_EQ(line.key, c.key) << c.kind << " " << c.value;
        EXPECT_EQ(line.colour, c.colour) << c.kind << " " << c.value;
    }
}

}  // namespace
}  // namespace veltrane::windows
