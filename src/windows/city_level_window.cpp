/*
 * Builds and drives three windows: the next level's requirements, the award list and the level-up
 * overlay. BuildCityLevelWindows creates the nodes once, and the components later find them by
 * name, so a path such as "Bg/Need" has to stay the same in both places. Two states in the game
 * context link the windows: IsNextLevel has to be set before the award window opens, and ImageType
 * before the overlay is turned on, because both are read in OnEnable. After a level-up the overlay
 * plays, lets the event queue go on, opens the award window with IsNextLevel false, and then turns
 * itself off.
 */
#include "windows/city_level_window.h"

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/command.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_input.h"
#include "ui/event_manager.h"
#include "ui/game_object_extension.h"
#include "ui/ui_hooks.h"
#include "ui/ui_state.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "view/camera_manager.h"
#include "view/view_hooks.h"
#include "windows/scene_windows.h"
#include "windows/window_parts.h"

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// Also the width of both scroll views, so a line spans its list; in a panel 1000 wide this leaves
// a margin of 60 on either side.
constexpr float kLineWidth = 880;
constexpr float kLineHeight = 64;
// The lists scroll once they outgrow the window.
constexpr kit::ScrollStyle kList{.framed = false, .spacing = 8, .padding = {}};

kit::TextStyle Left(float size, engine::Color colour = Style::kTextOnDark) {
    return {.size = size, .colour = colour, .align = {0, 0.5f}, .fit = true};
}

// A line of a list on the window's dark rows: its icon, then its texts.
Object& AddLine(engine::Engine& engine, Object& list, std::string name, std::vector<kit::Declared> texts) {
    std::vector<kit::Declared> children{decl::Fill("Icon", {1, 1, 1, 1}).Size({48, 48})};
    for (kit::Declared& text : texts) children.push_back(std::move(text));
    Object& line = kit::Build(engine, list,
                              decl::Fill(std::move(name), Style::kPageDark, {
                                  decl::Row("Row", {.spacing = 16, .padding = {16, 16, 8, 8}, .align = {0, 0.5f}, .fill = false},
                                            std::move(children)),
                              }).Size({kLineWidth, kLineHeight}));
    // The row is returned, not the line around it, because SetIcon looks for "Icon" directly
    // beneath the object it is given.
    return *line.Find("Row");
}

// A level's caption and its name in "Value".
kit::Declared LevelName(std::string name, std::string key) {
    // "Value" starts empty and is filled by CityLevelWindow::Refresh. It ends at 240 + 200 = 440,
    // the width given to the whole node where it is placed.
    return decl::Node(std::move(name), {
        decl::Label("Key", TextValue::Key(std::move(key)), Left(28, Style::kText)).At({0, 0.5f}, {0, 0}, {220, 56}),
        decl::Label("Value", TextValue::Literal(""), Left(32, Style::kHeader)).At({0, 0.5f}, {240, 0}, {200, 56}),
    });
}

// Puts a picture on a line: a named icon wins, and `picture` is looked up only when `icon` is
// empty. Only the missing picture changes the colour, which is enough because AddLine makes a new
// opaque image each time; a line that was reused would need its alpha set back.
void SetIcon(game::GameContext& context, engine::Engine& engine, Object& line, const std::string& icon,
             const std::string& picture) {
    const engine::Sprite* sprite =
        icon.empty() ? ui::FindResource::Image(engine, picture) : ui::ImageCache::GetIcon(context, engine, icon);
    Object& image = *line.Find("Icon");
    ui::GameObjectExtension::setImage(image, sprite);
    // A zone of the catalogue has no picture of its own: its line keeps the place, empty.
    if (!sprite) image.GetComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    image.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
}

// The form is written before the window opens, since Fill reads it as soon as the window is
// enabled. Passing false also makes the LevelRewardPending hook answer true from this moment.
void OpenAwardWindow(game::GameContext& context, bool isNextLevel) {
    context.Get<CityLevelAwardState>().IsNextLevel = isNextLevel;
    ui::WindowTool::OpenWindow(context, kit::kCityLevelAwardWindow);
}

}  // namespace

void CityLevelWindow::OnEnable() { StartRoutine(RefreshEvery(0.5, [this] { Refresh(); })); }

// One pass: the rules compute a new view, and the nodes are then set from it. `state_` is handed
// to the rules again on every pass, while `shown_` is replaced as a whole.
void CityLevelWindow::Refresh() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    shown_ = RefreshCityLevelWindow(context, state_);
    Object& bg = *Owner().Find("Bg");
    Object& need = kit::Content(*bg.Find("Need"));
    // The lines are rebuilt from nothing on every pass, so no pointer to a row may be kept between
    // passes. Without the clearing, four requirements would have become twelve rows after three
    // passes.
    kit::ClearChildren(engine, need);
    // At the last level the panel "LevelMax" takes the place of both level names and the preview
    // button. The upgrade button is not part of this switch and follows `upgradeEnabled` alone.
    bg.Find("LevelMax")->SetActive(shown_.atLastLevel);
    bg.Find("Up")->SetActive(!shown_.atLastLevel);
    bg.Find("NextLevel")->SetActive(!shown_.atLastLevel);
    bg.Find("PreviewButton")->SetActive(!shown_.atLastLevel);
    kit::SetText(bg.Find("LevelMax/Text"), shown_.levelMaxText);
    kit::SetText(bg.Find("Up/NowLevel/Value"), shown_.nowLevelName);
    kit::SetText(bg.Find("NextLevel/Value"), shown_.nextLevelName);
    for (const economy::RequirementLine& line : shown_.lines) {
        Object& row = AddLine(engine, need, line.key,
                              {decl::Label("Name", TextValue::Literal(line.name), Left(28)).Size({300, 48}),
                               decl::Label("Text", TextValue::Literal(line.figures), Left(28)).Size({360, 48}),
                               decl::Label("Mark", TextValue::Literal(line.mark), Left(28, line.markColour)).Size({80, 48})});
        SetIcon(context, engine, row, line.icon, "");
    }
    // What the button shows can be up to half a second old, so the click does not rely on it:
    // OpenUpgradeWindow runs the command, which may still refuse.
    bg.Find("UpgradeButton")->GetComponent<engine::ui::Selectable>()->SetInteractable(shown_.upgradeEnabled);
}

// The level is changed by the command alone. A refusal leaves the window as it was; a success
// redraws it at once instead of waiting for the next half-second pass.
void CityLevelWindow::OpenUpgradeWindow() {
    game::GameContext& context = game::ContextOf(*this);
    economy::LevelUpCommand command;
    if (game::RunCommand(context, command).Refused()) return;
    RefreshWindow(context, kit::kCityLevelWindow);
}

void CityLevelWindow::OpenCityLevelAwardWindow() { OpenAwardWindow(game::ContextOf(*this), true); }

// Fills the list for the form chosen in CityLevelAwardState. The form is read once per call, so a
// change of the flag while the window is open shows only after another Fill.
void CityLevelAwardWindowClass::Fill() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    shown_ = AwardList(context, context.Get<CityLevelAwardState>().IsNextLevel);
    Object& bg = *Owner().Find("Bg");
    bg.Find("CloseButton")->SetActive(shown_.showCloseButton);
    bg.Find("Header")->SetActive(shown_.showHeader);
    bg.Find("ConfirmButton")->SetActive(shown_.showConfirmButton);
    // "Title" and "Header" are built at the same place on the panel, so exactly one of them may be
    // active.
    bg.Find("Title")->SetActive(!shown_.showHeader);
    Object& content = kit::Content(*bg.Find("Content"));
    kit::ClearChildren(engine, content);
    // Award lines carry no key of their own, so their rows are named by position: "Line0", "Line1"
    // and so on.
    int index = 0;
    for (const AwardLine& line : shown_.lines) {
        Object& row = AddLine(engine, content, "Line" + std::to_string(index++),
                              {decl::Label("Text", TextValue::Literal(line.text), Left(28)).Size({780, 48})});
        SetIcon(context, engine, row, line.icon, line.picture);
    }
}

void CityLevelAwardWindowClass::OnDisable() {
    // However the rewards were closed (Escape closes any window), the back action is free again.
    game::ContextOf(*this).Get<CityLevelAwardState>().IsNextLevel = true;
}

// The flag is set before the step back because the back action is refused while it is false.
// OnDisable would be too late for this, as it runs only when the window is already closing.
void CityLevelAwardWindowClass::ClickConfirm() {
    game::GameContext& context = game::ContextOf(*this);
    context.Get<CityLevelAwardState>().IsNextLevel = true;
    ui::WindowTool::backButtonStatic(context, true, false);
}

// Starts one showing of the overlay. The kind has to be in ImageType by now: it names the icon,
// picks the text and later decides whether the rewards open.
void CityLevelUpAniClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    CityLevelUpAniState& state = context.Get<CityLevelUpAniState>();
    context.Get<view::CameraState>().ClearCameraVelocity();
    Object& picture = *Owner().Find("LevelUp");
    // The star stands in while the interface has no picture of that kind.
    const engine::Sprite* sprite = ui::ImageCache::GetIcon(context, Host(), state.ImageType);
    ui::GameObjectExtension::setImage(picture, sprite ? sprite : ui::ImageCache::GetIcon(context, Host(), "Star"));
    // Any kind but "TaskFinish" gets the level-up text, while Play opens the rewards for "LevelUp"
    // alone; a new kind has to be considered in both places.
    kit::SetTextKey(Owner().Find("LevelUp/Text"), state.ImageType == "TaskFinish" ? "任务完成" : "城市等级提升");
    state.IsInCityLevelUpAni = true;
    // Play hides the picture at the end of each showing, so it has to be turned on again here.
    picture.SetActive(true);
    // Over the windows the stack raised since it was made.
    Owner().SetAsLastSibling();
    StartRoutine(Play());
}

// The flag is cleared here and not in Play, so the clock, the camera and the input loop are
// released even when the overlay is turned off before its time is up.
void CityLevelUpAniClass::OnDisable() { game::ContextOf(*this).Get<CityLevelUpAniState>().IsInCityLevelUpAni = false; }

engine::Routine CityLevelUpAniClass::Play() {
    co_await engine::WaitForSecondsRealtime{kShownSeconds};
    game::GameContext& context = game::ContextOf(*this);
    // The kind is read before the queue is released, because the next event may call SetImageType
    // and overwrite it.
    const bool levelUp = context.Get<CityLevelUpAniState>().ImageType == "LevelUp";
    Owner().Find("LevelUp")->SetActive(false);
    // The queue goes on, and after a level-up the rewards show, before this routine ends with the
    // overlay.
    ui::EventManager::SetIsEventing(context, false);
    // IsNextLevel turns false while the overlay still counts as playing, so the input loop finds
    // no moment between the two in which neither is reported.
    if (levelUp) OpenAwardWindow(context, false);
    // This comes last because it runs OnDisable, which ends the playing state.
    Owner().SetActive(false);
}

void BuildCityLevelWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& level = kit::ShadedWindow(engine, windowRoot, std::string(kit::kCityLevelWindow));
    kit::Build(
        engine, level,
        decl::Panel("Bg", {
            decl::Label("Title", TextValue::Key("城市等级"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 24}, {600, 60}),
            decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
            decl::Node("Up", {LevelName("NowLevel", "当前等级")}).At({0, 0}, {60, 110}, {440, 56}),
            LevelName("NextLevel", "下一等级").At({0, 0}, {540, 110}, {440, 56}),
            decl::Label("NeedTitle", TextValue::Key("升级条件"), {.size = 28, .align = {0, 0.5f}, .fit = true})
                .At({0, 0}, {60, 180}, {600, 48}),
            decl::ScrollView("Need", kList).At({0.5f, 0}, {0, 236}, {kLineWidth, 400}),
            decl::Fill("LevelMax", Style::kPageDark, {
                decl::Label("Text", TextValue::Literal(""), {.size = 36, .colour = Style::kTextOnDark, .fit = true}),
            }).At({0.5f, 0}, {0, 120}, {kLineWidth, 300}).Hidden(),
            decl::FlatButton("PreviewButton", TextValue::Key("等级奖励"), Style::kButtonLight, kit::kDarkButtonText)
                .At({0.5f, 1}, {-180, -32}, {320, 80}),
            decl::FlatButton("UpgradeButton", TextValue::Key("提交等级")).At({0.5f, 1}, {180, -32}, {320, 80}),
        }).At({0.5f, 0.5f}, {0, 0}, {1000, 760}));
    // The click handlers below hold the component by reference; they sit on nodes of the same
    // window.
    CityLevelWindow& levelWindow = level.AddComponent<CityLevelWindow>();
    kit::OnClick(level, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kCityLevelWindow); });
    kit::OnClick(level, "Bg/UpgradeButton", [&levelWindow] { levelWindow.OpenUpgradeWindow(); });
    kit::OnClick(level, "Bg/PreviewButton", [&levelWindow] { levelWindow.OpenCityLevelAwardWindow(); });

    Object& award = kit::ShadedWindow(engine, windowRoot, std::string(kit::kCityLevelAwardWindow));
    kit::Build(engine, award,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("下一等级奖励"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 24}, {700, 60}),
                   decl::Label("Header", TextValue::Key("恭喜！获得城市等级奖励"), {.size = 40, .colour = Style::kHeader, .fit = true})
                       .At({0.5f, 0}, {0, 24}, {800, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::ScrollView("Content", kList).At({0.5f, 0}, {0, 110}, {kLineWidth, 520}),
                   decl::FlatButton("ConfirmButton", TextValue::Key("确定")).At({0.5f, 1}, {0, -32}, {320, 80}),
               }).At({0.5f, 0.5f}, {0, 0}, {1000, 760}));
    CityLevelAwardWindowClass& awardWindow = award.AddComponent<CityLevelAwardWindowClass>();
    kit::OnClick(award, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kCityLevelAwardWindow); });
    kit::OnClick(award, "Bg/ConfirmButton", [&awardWindow] { awardWindow.ClickConfirm(); });

    // The overlay is the event queue's, not the window stack's.
    Object& up = kit::Build(engine, windowRoot,
                            decl::Fill(std::string(kit::kCityLevelUpWindow), Style::kDimmer, {
                                decl::Fill("LevelUp", {1, 1, 1, 1}, {
                                    decl::Label("Text", TextValue::Literal(""), {.size = 48, .colour = Style::kTextOnDark, .fit = true})
                                        .At({0.5f, 1}, {0, 90}, {900, 80}),
                                }).At({0.5f, 0.5f}, {0, -40}, {256, 256}),
                            }).Hidden());
    up.AddComponent<CityLevelUpAniClass>();
    context.Get<ui::EventState>().CityLevelUpWindow = up;
    // The manager need not exist when the windows are built. EventState has the overlay in either
    // case; the component's own reference is set only if it is found.
    if (Object* events = engine.Find("EventManager")) {
        if (auto* manager = events->GetComponent<ui::EventManagerComponent>()) manager->CityLevelUpWindow = up;
    }

    ui::UiHooks& framework = context.Get<ui::UiHooks>();
    // The kind is copied into a string, since the state is read long after the caller's view may
    // have ended.
    framework.CityLevelUpAniClass.SetImageType = [&context](std::string_view type) {
        context.Get<CityLevelUpAniState>().ImageType = std::string(type);
    };
    // One question answers for the input loop, the camera and the day clock. It reads the flag at
    // the time of the call and holds the context by reference, so the context has to outlive these
    // hooks.
    const auto playing = [&context] { return context.Get<CityLevelUpAniState>().IsInCityLevelUpAni; };
    context.Get<startup::GameSceneInputHooks>().IsInCityLevelUpAni = playing;
    context.Get<view::ViewHooks>().CityLevelUpAniClass.IsInCityLevelUpAni = playing;
    context.Get<simulation::DayClockHolds>().Set("CityLevelUpAniClass.IsInCityLevelUpAni", playing);
    context.Get<startup::GameSceneInputHooks>().LevelRewardPending = [&context] {
        return !context.Get<CityLevelAwardState>().IsNextLevel;
    };
    // The framework's dialogs stay above these windows.
    for (std::string_view dialog : {kit::kAlertWindow, kit::kConfirmWindow, kit::kTipsWindow}) {
        // Each move goes to the very end, so the tips finish above the confirm dialog and that
        // above the alert. A dialog missing from the root is skipped.
        if (Object* node = windowRoot.Find(dialog)) node->SetAsLastSibling();
    }
}

}  // namespace veltrane::windows
