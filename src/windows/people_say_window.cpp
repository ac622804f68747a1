#include "windows/people_say_window.h"

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "simulation/day_clock_holds.h"
#include "startup/game_scene_input.h"
#include "ui/event_manager.h"
#include "ui/game_object_extension.h"
#include "ui/ui_hooks.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/report_window.h"

#include <algorithm>
#include <vector>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

constexpr const char* kOkText = "Bg/OKButton/Text";
struct LinePlace {
    engine::Vec2 anchor;
    engine::Vec2 position;
};
constexpr engine::Vec2 kLineSize{1400, 340};
constexpr LinePlace kLineOverMap{{0.5f, 1}, {0, -120}};
constexpr LinePlace kLineOverWindow{{0.5f, 0}, {0, 40}};

}  // namespace

void PeopleSayWindowClass::OpenPeopleSayWindow(game::GameContext& context, const state::EventData& event) {
    PeopleSayState& state = context.Get<PeopleSayState>();
    state.ThisEventData = event;
    Object* window = ui::WindowTool::FindWindow(context, kit::kPeopleSayWindow);
    if (!window) return;
    localisation::LanguageData& texts = localisation::LanguageOf(context);
    kit::SetText(window->Find("Bg/MainText"), texts.trans(event.Content.view()));
    kit::SetText(window->Find("Bg/PeopleName"), texts.trans(event.PeopleName.view()));
    Object& portrait = *window->Find("Bg/PeopleImg");
    ui::GameObjectExtension::setImage(portrait,
                                      ui::FindResource::Image(window->Host(), "People/" + event.PeopleName.str()));
    portrait.GetComponent<engine::ui::Image>()->SetPreserveAspect(true);
    // Over another window the line stands at the top of the screen, so that the buttons a window
    // keeps along its bottom stay in sight: the city level's Submit, which the secretary's lines
    // point the player to. Over the bare map it stands at the bottom.
    const std::vector<Object*> open = ui::WindowTool::Stack(context);
    const bool overWindow = std::any_of(open.begin(), open.end(), [window](const Object* w) { return w != window; });
    const LinePlace& place = overWindow ? kLineOverWindow : kLineOverMap;
    kit::Place(*window->Find("Bg"), place.anchor, place.position, kLineSize);
    ui::WindowTool::AddWindowList(context, *window);
    // Shown afresh, so that a line following another starts its own countdown.
    window->SetActive(false);
    window->SetActive(true);
}

void PeopleSayWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    PeopleSayState& state = context.Get<PeopleSayState>();
    state.IsInThisWindow = true;
    // The event's own button text is not used.
    kit::SetTextKey(Owner().Find(kOkText), "确定");
    if (state.ThisEventData && state.ThisEventData->IsAutoSkip) StartRoutine(Countdown());
}

void PeopleSayWindowClass::OnDisable() {
    game::GameContext& context = game::ContextOf(*this);
    ui::EventManager::SetIsEventing(context, false);
    context.Get<PeopleSayState>().IsInThisWindow = false;
}

engine::Routine PeopleSayWindowClass::Countdown() {
    game::GameContext& context = game::ContextOf(*this);
    const std::string ok = localisation::LanguageOf(context).trans("确定");
    for (int left = kAutoSkipSeconds; left > 0; --left) {
        kit::SetText(Owner().Find(kOkText), ok + "(" + std::to_string(left) + ")");
        // Real seconds: the line holds the day clock.
        co_await engine::WaitForSecondsRealtime{1.0};
    }
    kit::SetTextKey(Owner().Find(kOkText), "确定");
    ClickComfirmButton();
}

void PeopleSayWindowClass::ClickComfirmButton() {
    game::GameContext& context = game::ContextOf(*this);
    const PeopleSayState& state = context.Get<PeopleSayState>();
    const bool report = state.ThisEventData && state.ThisEventData->AfterCode == 1;
    // The window beneath stays as it was: shown afresh, the rewards of a level-up would take the
    // form of the next level's preview. With the tutorial window open the back action would close
    // that one first and leave the line up, so the line closes itself.
    if (ui::WindowTool::IsOpen(context, kit::kTutorialWindow)) {
        ui::WindowTool::CloseWindow(context, kit::kPeopleSayWindow);
    } else {
        ui::WindowTool::backButtonStatic(context, false, false);
    }
    if (report) {
        ui::WindowTool::CloseButtonFuncStatic(context, true);
        if (ui::WindowTool::Exists(context, kit::kReportWindow)) OpenNewReport(context);
    }
    ui::EventManager::SetIsEventing(context, false);
}

void BuildPeopleSayWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kPeopleSayWindow));
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Fill("PeopleImg", {1, 1, 1, 1}).At({0, 0.5f}, {30, -20}, {240, 240}),
                   decl::Label("PeopleName", TextValue::Literal(""), {.size = 32, .colour = Style::kHeader, .fit = true})
                       .At({0, 1}, {30, -16}, {240, 50}),
                   decl::Label("MainText", TextValue::Literal(""), {.size = 34, .align = {0, 0}})
                       .At({0, 0}, {300, 40}, {1060, 200}),
                   decl::FlatButton("OKButton", TextValue::Key("确定")).At({1, 1}, {-30, -24}, {280, 76}),
               }).At(kLineOverMap.anchor, kLineOverMap.position, kLineSize));
    PeopleSayWindowClass& say = window.AddComponent<PeopleSayWindowClass>();
    kit::OnClick(window, "Bg/OKButton", [&say] { say.ClickComfirmButton(); });

    const auto shown = [&context] { return context.Get<PeopleSayState>().IsInThisWindow; };
    context.Get<ui::UiHooks>().PeopleSayWindowClass.OpenPeopleSayWindow = [&context](const state::EventData& event) {
        PeopleSayWindowClass::OpenPeopleSayWindow(context, event);
    };
    startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    input.PeopleSayOpen = shown;
    input.PeopleSayConfirm = [&context] {
        if (Object* shownWindow = ui::WindowTool::FindWindow(context, kit::kPeopleSayWindow)) {
            shownWindow->GetComponent<PeopleSayWindowClass>()->ClickComfirmButton();
        }
    };
    context.Get<simulation::DayClockHolds>().Set("PeopleSayWindowClass.IsInThisWindow", shown);
}

}  // namespace veltrane::windows
