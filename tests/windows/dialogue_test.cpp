/*
 * Runs two ways of talking to the player in a rig scene: lines that a person says in a window, and
 * news texts that scroll across a strip. Both take their texts one by one from lists held by the
 * city, ListEventData and ListNewsReport. A spoken line waits for its confirmation, or counts down
 * to its own, and holds the day clock; a news text goes when it has crossed or is closed. The
 * tests step frames by hand, so the waits are counted in frames.
 */
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_input.h"
#include "ui/event_manager.h"
#include "windows/dialogue_lines.h"
#include "windows/news_ticker.h"
#include "windows/people_say_window.h"
#include "windows/scene_rig.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace veltrane::windows {
namespace {

constexpr const char* kSay = "WindowFatherNode/PeopleSayWindow";

class Dialogue : public ::testing::Test, protected testing::SceneRig {
protected:
    Dialogue() : SceneRig("System_Map2") { BuildPeopleSayWindow(run.Engine(), run.Context(), Root()); }
    std::string Text(const std::string& path) {
        return canvas->Find(std::string(kSay) + "/" + path)->GetComponent<engine::ui::Text>()->Shown();
    }
    bool Shown() { return canvas->Find(kSay)->ActiveInHierarchy(); }
    // Each round first dispatches the event queue, where the spoken lines wait, and then lets the
    // window run one engine frame of step seconds.
    void Frames(int count, double step = engine::testing::kStep) {
        for (int i = 0; i < count; ++i) {
            ui::EventManager::Dispatch(run.Context());
            engine::testing::Frames(run.Engine(), 1, step);
        }
    }
};

// The lines show one at a time, each in its person's name and words, holding the day clock; the
// next follows only once the shown one is confirmed.
TEST_F(Dialogue, QueuedLinesShowOneAtATimeUntilEachIsConfirmed) {
    const std::array<std::string_view, 2> lines{"你好！你就是我们的新市长吗？", "首先，请你为我们的城市起一个响亮的名字吧！"};
    SayLines(run.Context(), "Secretary", lines);
    Frames(3);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text("Bg/MainText"), lines[0]);
    EXPECT_EQ(Text("Bg/PeopleName"), "秘书");
    EXPECT_EQ(Text("Bg/OKButton/Text"), "确定");
    EXPECT_EQ(run.Context().Get<simulation::DayClockHolds>().Holding(), "PeopleSayWindowClass.IsInThisWindow");
    // One of the two lines has left the queue already: the one on show.
    EXPECT_EQ(run.City().ListEventData->size(), 1u);
    run.Context().Get<startup::GameSceneInputHooks>().PeopleSayConfirm();
    Frames(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text("Bg/MainText"), lines[1]);
    run.Context().Get<startup::GameSceneInputHooks>().PeopleSayConfirm();
    Frames(2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(run.Context().Get<simulation::DayClockHolds>().Holding());
    EXPECT_FALSE(ui::EventManager::IsEventing(run.Context()));
}

// A line that skips itself counts down on its button, a second a step, and is confirmed a
// second after "(1)".
TEST_F(Dialogue, ALineThatSkipsItselfCountsDownAndGoes) {
    ui::EventManager::AddPeopleSay(run.Context(), "城市等级提升", -1, -1, -1, "确定", "President", true);
    Frames(1, 0.25);
    std::vector<std::string> seen;
    // Quarter-second looks, at most 24 of them or six seconds, so a line that never goes fails the
    // test instead of hanging it. Four looks fall on each second and only a changed text is noted.
    for (int i = 0; i < 24 && Shown(); ++i) {
        const std::string shown = Text("Bg/OKButton/Text");
        if (seen.empty() || seen.back() != shown) seen.push_back(shown);
        Frames(1, 0.25);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"确定(5)", "确定(4)", "确定(3)", "确定(2)", "确定(1)"}));
    EXPECT_FALSE(Shown());
}

class NewsTicker : public ::testing::Test, protected testing::SceneRig {
protected:
    NewsTicker() : SceneRig("System_Map2") {
        BuildNewsTicker(run.Engine(), *canvas);
        engine::testing::Frames(run.Engine(), 1);
    }
    engine::Object& Strip() { return *canvas->Find("CityReportV2/Content"); }
    engine::Object& Text() { return *Strip().Find("TextBg/TextBgMask/Text"); }
    float X() { return Text().GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x; }
};

// A text scrolls from 15 to -785 less its width at 125 units a second, then leaves the queue; the
// close button ends the next at once, and the one after follows half a second later.
TEST_F(NewsTicker, ATextScrollsAcrossAndTheCloseButtonEndsItEarly) {
    // A reference to the city's own list, so its size below follows what the ticker removes.
    auto& queue = *run.City().ListNewsReport;
    queue = {state::Text("第一条"), state::Text("第二条"), state::Text("第三条")};
    // The first text also waits its half second, 30 frames at 60 a second; two more see it moving.
    engine::testing::Frames(run.Engine(), 32);
    ASSERT_TRUE(Strip().ActiveSelf());
    const float width = Text().GetComponent<engine::ui::Text>()->PreferredSize().x;
    ASSERT_GT(width, 0);
    const float start = X();
    EXPECT_LT(start, CityReportV2Class::kStartX);
    engine::testing::Frames(run.Engine(), 60);
    EXPECT_NEAR(start - X(), CityReportV2Class::kSpeed, 1.0f);
    // 800 + w units at 125 a second.
    const int frames = static_cast<int>((800 + width) / CityReportV2Class::kSpeed * 60) + 2;
    // For a text 200 wide: 1000 / 125 is 8 seconds, 480 frames, and 2 more make 482. The 60
    // already run are taken off.
    engine::testing::Frames(run.Engine(), frames - 60);
    EXPECT_FALSE(Strip().ActiveSelf());
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.front().str(), "第二条");

    engine::testing::Frames(run.Engine(), 32);
    ASSERT_TRUE(Strip().ActiveSelf());
    EXPECT_EQ(Text().GetComponent<engine::ui::Text>()->Shown(), "第二条");
    canvas->Find("CityReportV2")->GetComponent<CityReportV2Class>()->ClickCloseButton();
    engine::testing::Frames(run.Engine(), 2);
    EXPECT_FALSE(Strip().ActiveSelf());
    EXPECT_EQ(queue.size(), 1u);
    // With the 2 frames above this makes 27, still short of the 30 in half a second; the next 10
    // make 37 and the following text is up.
    engine::testing::Frames(run.Engine(), 25);
    EXPECT_FALSE(Strip().ActiveSelf()) << "half a second between texts";
    engine::testing::Frames(run.Engine(), 10);
    EXPECT_TRUE(Strip().ActiveSelf());
}

}  // namespace
}  // namespace veltrane::windows
