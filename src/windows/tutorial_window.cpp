/*
 * Runs the tutorial on screen: a strip on the HUD naming the current step, and a window with that
 * step's text and picture. The manager's routine polls the city, opens the window when a step
 * comes up for the first time, and later tests the step and pays it through a command. Routine and
 * window talk through the shared TutorialState: the routine sets CurrentTutorial before it opens
 * the window, and the window raises IsInCurrentPage, which makes the routine wait. BuildTutorial
 * creates both and connects the buttons, the confirmation and the hooks other systems read.
 */
#include "windows/tutorial_window.h"

#include "construction/ui_hooks.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/weak_ref.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "game/tutorial_step_commands.h"
#include "game/tutorial_switch.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "simulation/day_clock_holds.h"
#include "startup/platform_manager.h"
#include "state/game_scene_flags.h"
#include "ui/confirm_window.h"
#include "ui/event_manager.h"
#include "ui/game_object_extension.h"
#include "ui/ui_hooks.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "view/camera_manager.h"
#include "windows/city_statistics_windows.h"
#include "windows/dialogue_lines.h"
#include "windows/ui_nodes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// Shared by the strip's background, label and button, and used again when Walk resizes the
// background, so they stay the same height.
constexpr float kPanelHeight = 46;
// The window's column: the title, the step's picture when it has one, its text, the button row.
constexpr float kWindowWidth = 1080;
// Narrower than the window by 120, which leaves 60 free on each side of the centred text.
constexpr float kTextWidth = 960;
// The picture starts at 130 and is 300 high, so it ends at 430; the text begins 20 below it.
constexpr float kTextBelowPicture = 450;
// The title ends at 20 + 100 = 120, and without a picture the text starts 20 below that.
constexpr float kTextAtTop = 140;
// Room under the text for buttons 70 high that sit 30 above the lower edge, which leaves 30
// between them and the text.
constexpr float kButtonRow = 130;
// Keeps a one-line step from shrinking the window too far: without a picture it is at least 140 +
// 120 + 130 = 390 high.
constexpr float kShortestText = 120;

// Spoken in this order once the last step is finished, before the tutorial is switched off.
constexpr std::array<std::string_view, 4> kClosingLines{
    "恭喜你，市长！你已完成所有新手教程，教程可能无法面面俱到，只能帮助你了解这个世界的基础逻辑。",
    "但是请记住，游戏的核心理念，就是[提供工作]——[增长人口]——[满足需求]——[提升教育]——[产业升级]——[提供更多更好的工作]，使城市螺旋上升发展。",
    "如果有任何问题，还可以点击游戏中各处的帮助按钮寻求答案，或者在游戏设置里找到官方的社交媒体询问其他玩家或开发者。",
    "游戏并没有具体的最终目标，因为在你的带领下，城市拥有无限可能！",
};

// Asks the city's own record, not the list in TutorialState, which Awake starts afresh with no
// step finished.
bool Finished(const state::GameData& city, const std::string& name) {
    const auto& done = *city.FinishedTutorial;
    return std::any_of(done.begin(), done.end(), [&](const state::Text& n) { return n.view() == name; });
}

// The picture a step shows: some steps share one.
std::string PictureOf(const std::string& name) {
    // Matches part of the name, so "中科技工业区2" also gets the picture of "中科技工业区". A name added here
    // must not occur inside an unrelated step's name.
    for (const char* shared : {"查看交通成本信息", "查看扩展后的通勤范围", "升级1个住宅区到中密度", "中科技工业区"}) {
        if (name.find(shared) != std::string::npos) return shared;
    }
    if (name.find("教程结束") != std::string::npos) return "欢迎来到Veltrane";
    return name;
}

// Reads the flag that the window's OnEnable and OnDisable keep, so callers need no pointer to the
// window.
bool TutorialWindowOpen(game::GameContext& context) { return context.Get<TutorialState>().IsInCurrentPage; }

}  // namespace

// Resets the shared state first, so nothing shown or chosen earlier carries over, and fills the
// list before the routine that walks it starts. The strip stays hidden until the routine finds the
// tutorial switched on.
void TutorialManagerComponent::Awake() {
    game::GameContext& context = game::ContextOf(*this);
    TutorialState& state = context.Get<TutorialState>();
    state = TutorialState{};
    state.Tutorials = AddAllTutorial(context.Get<startup::PlatformManager>().IsMobile);
    Owner().Find("Tutorial")->SetActive(false);
    StartRoutine(UpdateByFame());
}

// Used both when the last step is done and when the player confirms closing. Here the routine is
// started in Awake alone, so after this call the strip stays hidden until the component wakes
// again.
void TutorialManagerComponent::CloseTutorialMethod() {
    StopAllRoutines();
    Owner().Find("Tutorial")->SetActive(false);
}

// One pass over the list from its start, ending at the first step that is not finished. The result
// goes out through a reference because the pass suspends; the caller's variable must live until
// the pass ends, which UpdateByFame ensures by awaiting it.
engine::Routine TutorialManagerComponent::Walk(bool& complete) {
    game::GameContext& context = game::ContextOf(*this);
    TutorialState& state = context.Get<TutorialState>();
    const int32_t count = static_cast<int32_t>(state.Tutorials.size());
    int32_t finished = 0;
    for (std::size_t i = 0; i < state.Tutorials.size(); ++i) {
        // This reference is held across the waits below, so the list must not grow or be replaced
        // while a pass is suspended.
        TutorialStep& step = state.Tutorials[i];
        if (Finished(game::CityOf(context), step.Name)) {
            // PopUp is set as well, so a step the city already lists does not open its window
            // again.
            step.Finish = step.PopUp = true;
            ++finished;
            continue;
        }
        if (step.Finish) {
            ++finished;
            continue;
        }
        Object& label = *Owner().Find("Tutorial/TutorislaText");
        // With four steps finished out of 40 the label ends in "(5/40)".
        kit::SetText(&label, localisation::LanguageOf(context).trans(step.Name) + "(" + std::to_string(finished + 1) + "/" +
                                 std::to_string(count) + ")");
        // The text was changed just now, so its width is measured one frame later. The 30 added
        // below is the label's offset of 15 on the left and as much on the right: a text 300 wide
        // gets a background of 330.
        co_await engine::NextFrame{};
        const float width = label.GetComponent<engine::ui::Text>()->PreferredSize().x;
        Owner().Find("Tutorial/Bg")->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({width + 30, kPanelHeight});
        // Each earlier step was counted before the loop moved on, so this count is also the index
        // of the current step. The window uses it to stop paging forward.
        state.DoingIndex = finished;
        if (!step.PopUp) {
            co_await engine::WaitForSeconds{1.0};
            // Set before the window opens, so the next pass goes on to the test instead of showing
            // the step again.
            step.PopUp = true;
            // Must come before OpenWindow, because the window's OnEnable displays whatever step is
            // chosen here.
            state.CurrentTutorial = i;
            ui::WindowTool::OpenWindow(context, kit::kTutorialWindow, true);
            game::TutorialShowCommand show(step.Name);
            game::RunCommand(context, show);
            co_return;
        }
        // Built after the waits, so the test sees the city as it is now.
        const TutorialView view{game::CityOf(context), game::SettingsOf(context), context.Get<view::CameraState>()};
        if (!TutorialStepFinished(step.Name, view)) co_return;
        game::TutorialStepCommand pay(step.Name);
        // A refused command leaves the step unfinished, and the next pass tries it again. Finish
        // is set after the command has gone through, so a step is not counted without it.
        if (game::RunCommand(context, pay).Refused()) co_return;
        step.Finish = true;
        ++finished;
    }
    // Reached when no step ended the pass early; the returns above leave the caller's false in
    // place.
    complete = finished == count;
}

// Polls for as long as the tutorial runs. Each condition that is not met waits and starts again
// from the top, so all of them are checked afresh before a pass.
engine::Routine TutorialManagerComponent::UpdateByFame() {
    game::GameContext& context = game::ContextOf(*this);
    for (;;) {
        if (!context.Get<state::GameSceneFlags>().GameSceneInit) {
            co_await engine::WaitForSeconds{1.0};
            continue;
        }
        // Fetched again on each turn and not used after a wait, so a city replaced in the meantime
        // is not read through an old reference.
        const state::GameData& city = game::CityOf(context);
        if (!city.OpenTutorial) {
            co_await engine::WaitForSeconds{0.25};
            continue;
        }
        // Pending events and the report window go first. This check comes before the strip is
        // switched on, so the strip does not appear for the first time beneath them.
        if (!city.ListEventData->empty() || ui::EventManager::IsEventing(context) ||
            ui::WindowTool::IsOpen(context, kit::kReportWindow)) {
            co_await engine::WaitForSeconds{0.25};
            continue;
        }
        // Shown before the next check, so the strip is visible while the tutorial window is open
        // or the city still has no name.
        Owner().Find("Tutorial")->SetActive(true);
        if (TutorialWindowOpen(context) || ui::EventManager::IsEventing(context) || !city.HaveNameCity) {
            co_await engine::WaitForSeconds{0.5};
            continue;
        }
        bool complete = false;
        co_await Walk(complete);
        if (complete) {
            SayLines(context, "Secretary", kClosingLines);
            std::unique_ptr<game::Command> off = game::TutorialSwitchCommand(false);
            game::RunCommand(context, *off);
            // Stops the routine that is running this very line, so nothing but the return may
            // follow.
            CloseTutorialMethod();
            co_return;
        }
        co_await engine::WaitForSeconds{0.5};
    }
}

// The flag goes up first: from then on the routine waits and the day clock's hold, registered in
// BuildTutorial, reports the window as open.
void TutorialWindow::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    context.Get<TutorialState>().IsInCurrentPage = true;
    TutorialManager::Switch_OpenTutorialWindow(context);
    DisplayTutorial();
}

void TutorialWindow::OnDisable() { game::ContextOf(*this).Get<TutorialState>().IsInCurrentPage = false; }

int32_t TutorialWindow::CurrentIndex() { return game::ContextOf(*this).Get<TutorialState>().CurrentIndex; }

// Fills the window from the chosen step. It is called on opening and again when FindTutorial picks
// another step, so it must set each part anew, including hiding the picture.
void TutorialWindow::DisplayTutorial() {
    game::GameContext& context = game::ContextOf(*this);
    TutorialState& state = context.Get<TutorialState>();
    // Before the first step has come up nothing is chosen, and the window keeps its empty labels.
    if (!state.CurrentTutorial || *state.CurrentTutorial >= state.Tutorials.size()) return;
    const TutorialStep& step = state.Tutorials[*state.CurrentTutorial];
    localisation::LanguageData& texts = localisation::LanguageOf(context);
    std::string title = texts.trans(step.Name);
    if (step.Finish) title += "\n(" + texts.trans("已完成") + ")";
    kit::SetText(Owner().Find("Bg/Title"), title);
    kit::SetText(Owner().Find("Bg/ContentText"), texts.trans(step.Text));
    kit::SetText(Owner().Find("Bg/Index"),
                 std::to_string(step.Index + 1) + "/" + std::to_string(state.Tutorials.size()));
    std::string picture = PictureOf(step.Name);
    const std::string language = game::SettingsOf(context).Language.str();
    // For a language other than SC, a picture with the language code added to its name is
    // preferred; if there is none, the plain one is used.
    if (language != "SC" && ui::FindResource::Image(Host(), "Tutorial/" + picture + language)) picture += language;
    const engine::Sprite* sprite = ui::FindResource::Image(Host(), "Tutorial/" + picture);
    Object& image = *Owner().Find("Bg/Image");
    ui::GameObjectExtension::setImage(image, sprite);
    // Must happen before FitToStep, which takes the image's active state as the sign that the step
    // has a picture.
    image.SetActive(sprite != nullptr);
    FitToStep();
    state.CurrentIndex = step.Index;
    // The player can page back to the first step and forward to the one in progress: with
    // DoingIndex 5, steps 0 to 5 can be seen.
    Owner().Find("Bg/Right")->SetActive(step.Index != state.DoingIndex);
    Owner().Find("Bg/Left")->SetActive(step.Index != 0);
}

void TutorialWindow::FitToStep() {
    // A step without a picture has its text under the title, and the window is as tall as the text.
    Object& content = *Owner().Find("Bg/ContentText");
    const bool picture = Owner().Find("Bg/Image")->ActiveSelf();
    const float top = picture ? kTextBelowPicture : kTextAtTop;
    // Rounded up so the last line is not cut. A text 200.3 high becomes 201, and the window 140 +
    // 201 + 130 = 471 high, or 781 with a picture.
    const float height = std::max(kShortestText, std::ceil(content.GetComponent<engine::ui::Text>()->PreferredSize(kTextWidth).y));
    kit::Place(content, {0.5f, 0}, {0, top}, {kTextWidth, height});
    kit::Place(*Owner().Find("Bg"), {0.5f, 0.5f}, {0, 0}, {kWindowWidth, top + height + kButtonRow});
}

void TutorialWindow::Update() {
    // The text's height is known exactly only once the canvas has laid it out at the screen's scale.
    FitToStep();
}

// An index that no step has, such as -1, leaves the shown step unchanged.
void TutorialWindow::FindTutorial(int32_t InputIndex) {
    TutorialState& state = game::ContextOf(*this).Get<TutorialState>();
    for (std::size_t i = 0; i < state.Tutorials.size(); ++i) {
        if (state.Tutorials[i].Index != InputIndex) continue;
        state.CurrentTutorial = i;
        DisplayTutorial();
        return;
    }
}

// Closes the window and then asks. The tutorial is switched off in the confirm action set in
// BuildTutorial, not here.
void TutorialWindow::CloseTutorial() {
    game::GameContext& context = game::ContextOf(*this);
    ui::WindowTool::backButtonStatic(context, true, false);
    ui::ConfirmWindowClass::Ask(context, ui::NeedConfirmEnum::CloseTutorial);
}

void BuildTutorial(engine::Engine& engine, game::GameContext& context, Object& hud, Object& windowRoot) {
    Object& manager = kit::Build(
        engine, hud,
        decl::Node("TutorialManager", {
            decl::Node("Tutorial", {
                decl::Fill("Bg", Style::kPageDark).At({0, 0.5f}, {0, 0}, {400, kPanelHeight}),
                decl::Label("TutorislaText", TextValue::Literal(""), {.size = 28, .colour = Style::kTextOnDark, .align = {0, 0.5f}})
                    .At({0, 0.5f}, {15, 0}, {760, kPanelHeight}),
                decl::FlatButton("TutorialButton", TextValue::Literal("?")).At({0, 0.5f}, {-52, 0}, {46, kPanelHeight}),
            }).At({0, 0}, {16, 0}, {800, kPanelHeight}),
        }).At({0, 0}, {68, 230}, {800, kPanelHeight}));
    Object& label = *manager.Find("Tutorial/TutorislaText");
    // Without wrapping, the preferred width is that of the whole line, which Walk needs to size
    // the background.
    label.GetComponent<engine::ui::Text>()->SetWrap(false);
    manager.Find("Tutorial")->SetTag(std::string(kNoMapClickTag));
    kit::OnClick(manager, "Tutorial/TutorialButton",
                 [&context] { ui::WindowTool::OpenWindow(context, kit::kTutorialWindow, true); });

    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kTutorialWindow));
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Literal(""), {.size = 38, .fit = true}).At({0.5f, 0}, {0, 20}, {900, 100}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::Fill("Image", {1, 1, 1, 1}).At({0.5f, 0}, {0, 130}, {640, 300}),
                   decl::Label("ContentText", TextValue::Literal(""), {.size = 30, .align = {0, 0}})
                       .At({0.5f, 0}, {0, kTextAtTop}, {kTextWidth, kShortestText}),
                   decl::FlatButton("Left", TextValue::Literal("<")).At({0, 1}, {40, -30}, {100, 70}),
                   decl::Label("Index", TextValue::Literal(""), {.size = 30}).At({0.5f, 1}, {0, -30}, {200, 70}),
                   decl::FlatButton("Right", TextValue::Literal(">")).At({1, 1}, {-40, -30}, {100, 70}),
                   decl::FlatButton("CloseTutorialButton", TextValue::Key("关闭教程"), Style::kButtonLight, kit::kDarkButtonText)
                       .At({0, 1}, {170, -30}, {260, 70}),
               }).At({0.5f, 0.5f}, {0, 0}, {kWindowWidth, kTextAtTop + kShortestText + kButtonRow}));
    window.Find("Bg/Image")->GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
    TutorialWindow& shown = window.AddComponent<TutorialWindow>();
    kit::OnClick(window, "Bg/Left", [&shown] { shown.PreviousTurorial(); });
    kit::OnClick(window, "Bg/Right", [&shown] { shown.NextTurorial(); });
    kit::OnClick(window, "Bg/CloseTutorialButton", [&shown] { shown.CloseTutorial(); });
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
    // The confirm action below is kept outside this component and may run after it is gone, hence
    // the weak reference and the check before use.
    const engine::WeakRef<TutorialManagerComponent> routine(&manager.AddComponent<TutorialManagerComponent>());

    // Switches the tutorial off by command and saves, then leaves the window and stops the
    // routine, so the strip disappears at once.
    ui::SetConfirmAction(context, ui::NeedConfirmEnum::CloseTutorial, [&context, routine] {
        std::unique_ptr<game::Command> off = game::TutorialSwitchCommand(false);
        game::RunCommand(context, *off);
        game::GameManagerOf(context).saveSystemData();
        ui::WindowTool::backButtonStatic(context, true, false);
        if (TutorialManagerComponent* running = routine.Get()) running->CloseTutorialMethod();
    });
    ui::UiHooks& framework = context.Get<ui::UiHooks>();
    framework.TutorialWindow.InstanceActive = [&context] { return TutorialWindowOpen(context); };
    framework.TutorialManager.Switch_CloseTimeMachine = [&context] { TutorialManager::Switch_CloseTimeMachine(context); };
    // Lets the day clock ask whether the window is open; the flag is read at each call, so the
    // hold ends when OnDisable clears it.
    context.Get<simulation::DayClockHolds>().Set("TutorialWindow.IsInCurrentPage",
                                                 [&context] { return TutorialWindowOpen(context); });
    // The number is passed on unchanged: 1 for opened, 2 for closed.
    context.Get<StatisticsTutorialHooks>().Switch_OpenDemandWindow = [&context](int state) {
        TutorialManager::Switch_OpenDemandWindow(context, state);
    };
    InstallTutorialGates(context);
}

}  // namespace veltrane::windows
