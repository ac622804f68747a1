/*
 * Drives the event queue, the confirmation window and the one-time notices through a UiRig, which
 * runs frames and sends keys and clicks. The tests queue an alert or ask a question, run some
 * frames so that the window can come up, then check the displayed text, IsEventing and the lists
 * in the game data. The confirmation tests share ConfirmRig, whose callbacks record which
 * questions were answered with OK.
 */
#include "ui_rig.h"

#include "engine/ui/text.h"
#include "game/command.h"
#include "kit/window_ids.h"
#include "state/game_data.h"
#include "ui/confirm_window.h"
#include "ui/event_manager.h"
#include "ui/ui_state.h"
#include "ui/window_tool.h"

#include <gtest/gtest.h>

namespace veltrane::ui {
namespace {

using testing::UiRig;

constexpr const char* kAlertText = "UICanvas/WindowFatherNode/AlertWindow/MainText";
constexpr const char* kConfirmText = "UICanvas/WindowFatherNode/ConfirmWindow/MainText";

// Both pointers are used unchecked, so the path must name an existing object that carries a Text.
// The result is the text as displayed, so a Chinese key comes back as its English words.
std::string Shown(UiRig& rig, const char* path) {
    return rig.engine.Find(path)->GetComponent<engine::ui::Text>()->Shown();
}

TEST(EventQueue, TwoAlertsShowOneAtATimeTheSecondAfterReturn) {
    UiRig rig;
    EventManager::AddAlert(rig.context, "资金不足");
    EventManager::AddAlert(rig.context, "First of two");
    rig.Frames(2);
    EXPECT_TRUE(rig.Shown("UICanvas/WindowFatherNode/AlertWindow"));
    EXPECT_EQ(Shown(rig, kAlertText), "Not enough funds");
    EXPECT_TRUE(EventManager::IsEventing(rig.context));
    // Five more frames without input show that time alone does not replace the first alert.
    rig.Frames(5);
    EXPECT_EQ(Shown(rig, kAlertText), "Not enough funds") << "the second waits for the answer";
    // The first alert is answered with a key and the second with a click on its button, so both
    // ways of closing are covered.
    rig.Key(engine::Key::Return);
    rig.Frames(2);
    EXPECT_TRUE(rig.Shown("UICanvas/WindowFatherNode/AlertWindow"));
    EXPECT_EQ(Shown(rig, kAlertText), "First of two");
    rig.Click(rig.CentreOf("UICanvas/WindowFatherNode/AlertWindow/Bg/OKButton"));
    rig.Frames(2);
    EXPECT_FALSE(rig.Shown("UICanvas/WindowFatherNode/AlertWindow"));
    EXPECT_FALSE(EventManager::IsEventing(rig.context));
    // The log still holds both alerts after they have been shown and closed.
    EXPECT_EQ(game::CityOf(rig.context).ListAlertData->size(), 2u);
}

TEST(EventQueue, NoRepeatSkipsATextStillQueuedAndTheDateDefaultsToToday) {
    UiRig rig;
    game::CityOf(rig.context).Date = 42;
    EventManager::AddAlert(rig.context, "资金不足", -1, -1, -1, "确定", true);
    // No frame runs between the two calls, so the first alert is still queued when the second one
    // arrives, and the queue stays at one entry.
    EventManager::AddAlert(rig.context, "资金不足", -1, -1, -1, "确定", true);
    const auto& queue = *game::CityOf(rig.context).ListEventData;
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0]->Date, 42);
    EXPECT_EQ(queue[0]->Type.view(), "Alert");
    EXPECT_EQ(queue[0]->ButtonText.view(), "OK");
}

TEST(EventQueue, AnEventNothingCanShowIsDroppedAndNeverHoldsTheGate) {
    UiRig rig;
    auto& queue = *game::CityOf(rig.context).ListEventData;
    // These entries go straight into the list, ahead of the alert, so the alert can come up only
    // once all four are gone.
    for (const char* type : {"NewsPaper", "None", "Gibberish", "PeopleSay"}) {
        auto event = std::make_shared<state::EventData>();
        event->Type = type;
        queue.push_back(event);
    }
    EventManager::AddAlert(rig.context, "资金不足");
    rig.Frames(6);
    EXPECT_TRUE(rig.Shown("UICanvas/WindowFatherNode/AlertWindow")) << "the alert behind them is shown";
    // The alert has left the queue as well, although its window is still open: being shown and
    // being queued are separate states.
    EXPECT_TRUE(queue.empty());
}

TEST(EventQueue, TheAlertLogKeepsTheLast501) {
    UiRig rig;
    auto& log = *game::CityOf(rig.context).ListAlertData;
    // The log starts full, with its oldest entry marked. The alert makes 502, so one entry has to
    // go from the front: 501 + 1 - 1 = 501.
    for (int i = 0; i < 501; ++i) log.push_back(std::make_shared<state::EventData>());
    log.front()->Content = "oldest";
    EventManager::AddAlert(rig.context, "资金不足");
    rig.Frames(2);
    EXPECT_EQ(log.size(), 501u);
    EXPECT_NE(log.front()->Content.view(), "oldest");
}

// Gives four kinds of question an OK callback that appends the kind's name to answers, so a test
// can read back how many were accepted and in which order. RebuildOrDestory and EnableTutorial get
// no callback here.
struct ConfirmRig : UiRig {
    std::vector<std::string> answers;
    ConfirmRig() {
        for (NeedConfirmEnum kind : {NeedConfirmEnum::DeleteSaveFile, NeedConfirmEnum::DestoryTile,
                                     NeedConfirmEnum::QuitRace, NeedConfirmEnum::CleanMap}) {
            SetConfirmAction(context, kind, [this, kind] { answers.emplace_back(ConfirmKindName(kind)); });
        }
    }
};

TEST(Confirmation, OkCallsTheOwnerBackAndCancelDoesNot) {
    ConfirmRig rig;
    ConfirmWindowClass::Ask(rig.context, NeedConfirmEnum::DeleteSaveFile);
    rig.Frames(3);
    EXPECT_EQ(Shown(rig, kConfirmText), rig.context.Get<ConfirmState>().MainText);
    EXPECT_TRUE(EventManager::IsEventing(rig.context));
    ASSERT_TRUE(WindowTool::IsOpen(rig.context, kit::kConfirmWindow));
    rig.Click(rig.CentreOf("UICanvas/WindowFatherNode/ConfirmWindow/Bg/CancelButton"));
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, kit::kConfirmWindow));
    EXPECT_TRUE(rig.answers.empty());
    EXPECT_FALSE(EventManager::IsEventing(rig.context));
    ConfirmWindowClass::Ask(rig.context, NeedConfirmEnum::DeleteSaveFile);
    rig.Frames(3);
    rig.Click(rig.CentreOf("UICanvas/WindowFatherNode/ConfirmWindow/Bg/OKButton"));
    EXPECT_EQ(rig.answers, (std::vector<std::string>{"DeleteSaveFile"}));
    // The same kind is asked a third time to show that its callback still works after one use.
    // Cancel added nothing and the OK click one answer, so Return makes two.
    ConfirmWindowClass::Ask(rig.context, NeedConfirmEnum::DeleteSaveFile);
    rig.Frames(3);
    rig.Key(engine::Key::Return);
    EXPECT_EQ(rig.answers.size(), 2u) << "Return answers OK";
}

TEST(Confirmation, AQuestionAskedWhileAnotherIsShownWaitsAndOkAnswersTheOneShown) {
    ConfirmRig rig;
    ConfirmWindowClass::Ask(rig.context, NeedConfirmEnum::DeleteSaveFile);
    rig.Frames(2);
    ConfirmWindowClass::Ask(rig.context, NeedConfirmEnum::CleanMap);
    rig.Frames(2);
    EXPECT_EQ(rig.context.Get<ConfirmState>().shownKind, NeedConfirmEnum::DeleteSaveFile);
    // Calling ClickButton directly skips the pointer; true stands for OK and false for Cancel. The
    // answer has to go to shownKind, the question on the screen, and not to CleanMap, which was
    // asked last.
    ConfirmWindowClass::ClickButton(rig.context, true);
    EXPECT_EQ(rig.answers, (std::vector<std::string>{"DeleteSaveFile"}));
    rig.Frames(2);
    EXPECT_TRUE(WindowTool::IsOpen(rig.context, kit::kConfirmWindow)) << "the waiting question comes next";
    EXPECT_EQ(rig.context.Get<ConfirmState>().shownKind, NeedConfirmEnum::CleanMap);
    ConfirmWindowClass::ClickButton(rig.context, true);
    EXPECT_EQ(rig.answers, (std::vector<std::string>{"DeleteSaveFile", "CleanMap"}));
}

TEST(Confirmation, RebuildOrDemolishAsksTheDemolitionOnCancel) {
    ConfirmRig rig;
    ConfirmWindowClass::Ask(rig.context, NeedConfirmEnum::RebuildOrDestory);
    rig.Frames(2);
    EXPECT_EQ(rig.context.Get<ConfirmState>().OKButtonText, "Rebuild");
    // Cancel does not end this question but leads to a second one, about demolition.
    ConfirmWindowClass::ClickButton(rig.context, false);
    rig.Frames(2);
    EXPECT_TRUE(WindowTool::IsOpen(rig.context, kit::kConfirmWindow));
    EXPECT_EQ(rig.context.Get<ConfirmState>().shownKind, NeedConfirmEnum::DestoryTile);
    EXPECT_TRUE(EventManager::IsEventing(rig.context)) << "no queued event comes up over the question";
    // The second Cancel declines the demolition too, so the DestoryTile callback, although
    // registered, adds nothing to answers.
    ConfirmWindowClass::ClickButton(rig.context, false);
    EXPECT_TRUE(rig.answers.empty());
}

TEST(Confirmation, QuitRaceAlsoClosesTheWindowBeneath) {
    ConfirmRig rig;
    rig.AddWindow("RaceLiveWindow");
    WindowTool::OpenWindow(rig.context, kit::kRaceLiveWindow);
    ConfirmWindowClass::Ask(rig.context, NeedConfirmEnum::QuitRace);
    rig.Frames(2);
    ASSERT_TRUE(WindowTool::IsOpen(rig.context, kit::kRaceLiveWindow));
    ASSERT_TRUE(WindowTool::IsOpen(rig.context, kit::kConfirmWindow));
    // The rig's QuitRace callback only records its name, so the closing of the race window has to
    // come from the confirmation itself.
    ConfirmWindowClass::ClickButton(rig.context, true);
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, kit::kConfirmWindow));
    EXPECT_FALSE(WindowTool::IsOpen(rig.context, kit::kRaceLiveWindow));
}

TEST(Confirmation, TheTutorialEventAsksAndOkSwitchesTheTutorialOn) {
    ConfirmRig rig;
    EventManager::AddTutorialConfirmWindow(rig.context);
    rig.Frames(3);
    EXPECT_EQ(rig.context.Get<ConfirmState>().shownKind, NeedConfirmEnum::EnableTutorial);
    // The listener is set after the question has come up, so the list holds just the commands that
    // OK sets off.
    std::vector<std::string> executed;
    rig.context.Get<game::CommandListeners>().executed = [&executed](const game::Command& c) { executed.push_back(c.Describe()); };
    ConfirmWindowClass::ClickButton(rig.context, true);
    EXPECT_TRUE(game::CityOf(rig.context).OpenTutorial);
    // The switch is a command of the city, as a command file or the journal writes it.
    EXPECT_EQ(executed, std::vector<std::string>{"tutorial on"});
}

}  // namespace
}  // namespace veltrane::ui

namespace veltrane::ui {
namespace {

TEST(OneTimeNotices, FourStandAtOnceATenthOfASecondApartAndTheFifthWaitsForAGap) {
    testing::UiRig rig;
    for (int i = 1; i <= 5; ++i) game::CityOf(rig.context).AddListOneTimeEventData("Notice " + std::to_string(i));
    engine::Object& lines = *rig.engine.Find("UICanvas/OneTimeMessage");
    // Destroyed lines can still be among the children, so they are left out of the count.
    auto standing = [&] {
        int count = 0;
        for (engine::Object* line : lines.Children()) count += line->IsDestroyed() ? 0 : 1;
        return count;
    };
    // Waits up to 12 frames for the first line, so that the following steps are timed from its
    // appearance and not from the start of the test.
    for (int i = 0; i < 12 && standing() == 0; ++i) rig.Frames();
    EXPECT_EQ(standing(), 1);
    rig.Frames(7);
    EXPECT_EQ(standing(), 2) << "the next one a tenth of a second later";
    rig.Frames(30);
    EXPECT_EQ(standing(), 4);
    // Five notices were added and four stand, so one is still waiting in the list.
    EXPECT_EQ(game::CityOf(rig.context).ListOneTimeEventData->size(), 1u);
    rig.Frames(180);
    EXPECT_TRUE(game::CityOf(rig.context).ListOneTimeEventData->empty()) << "shown once a line removed itself";
    EXPECT_LE(standing(), 4);
}

}  // namespace
}  // namespace veltrane::ui
