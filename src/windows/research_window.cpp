/*
 * Builds the research window and keeps it in step with the city while it is open. Building
 * declares the tabs, lists and buttons and ties them to ResearchWindowClass; each opening then
 * runs OnEnable, which makes the project lines the first time, shows the chosen tab and starts the
 * repeated Refresh. Refresh redraws the header and the existing lines from the view structs, but
 * rebuilds the queue rows from nothing. Clicks become commands run on the city, directly or after
 * a confirmation, followed by a redraw. ResearchWindowState carries the chosen tab between
 * openings and hands over the project to highlight.
 */
#include "windows/research_window.h"

#include "economy/economy_commands.h"
#include "economy/economy_services.h"
#include "economy/research_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "ui/confirm_window.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/economy_window_frame.h"
#include "windows/scene_windows.h"

#include <array>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

constexpr kit::ScrollStyle kList{.framed = false, .spacing = 10, .padding = {}};
constexpr engine::Color kTabChosen = kit::ColorData::GeneraNewColor(240, 240, 240, 1);
constexpr engine::Color kNoTimesColor = kit::ColorData::GeneraNewColor(168, 168, 168, 1);
constexpr engine::Color kHaveTimesColor = kit::ColorData::GeneraNewColor(107, 240, 180, 1);
// The line a tile's technology asked for: a blue that its yellow name and grey figures still read on.
constexpr engine::Color kTargetLine = kit::ColorData::GeneraNewColor(36, 91, 143, 1);

// One tab as three strings: tag names the button and is the value kept in SelectTag, label is the
// caption's text key, and list names the scroll view the tab shows.
struct Tab {
    const char* tag;
    const char* label;
    const char* list;
};
// Queue has to stay last, because BuildResearchWindow hangs the count badge on the last tab
// button. Clicks, colours and lists all come from this table, but Refresh and MakeLines also spell
// the list names out, so a rename must reach them too.
constexpr std::array<Tab, 3> kTabs{{
    {"OneTime", "研究项目", "ScrollView_OneTime"},
    {"SuperProject", "超级工程", "ScrollView_SuperProject"},
    {"Queue", "研究队列", "ScrollView_Queue"},
}};

// The list must exist, as the lookup is dereferenced unchecked; BuildResearchWindow makes one for
// each entry of kTabs.
Object& ListContent(Object& window, std::string_view list) { return kit::Content(*window.Find("Bg/" + std::string(list))); }

// Sets everything that can change on a line, colour included, since project lines are reused: a
// line highlighted at one opening goes back to the normal colour at the next. A locked project's
// empty cost and state blank those texts.
void Draw(game::GameContext& context, engine::Engine& engine, Object& line, const ResearchLineView& view, bool target = false) {
    kit::SetColour(&line, target ? kTargetLine : Style::kPageDark);
    SetLineIcon(*line.Find("Icon"), LinePicture(context, engine, view.picture, view.icon));
    kit::SetText(line.Find("Name"), view.title);
    kit::SetText(line.Find("Introduce"), view.introduce);
    kit::SetText(line.Find("Cost"), view.cost);
    kit::SetText(line.Find("State"), view.state);
    line.Find("ProgressBar")->GetComponent<engine::ui::Image>()->SetFillAmount(view.progress);
    line.Find("StartBtn")->SetActive(view.startShown);
    // Hidden for project lines; Refresh switches it on again for queue rows after this call.
    line.Find("CancelBtn")->SetActive(false);
}

}  // namespace

void ResearchWindowClass::OnEnable() {
    // Copied because OpenResearchWindowAt clears the shared name as soon as the opening returns,
    // while the highlight and the scrolling need it later. An ordinary opening reads "" and so
    // drops the previous highlight.
    target_ = game::ContextOf(*this).Get<ResearchWindowState>().TargetResearchName;
    // The lines have to exist before the first Refresh, which only fills in lines it finds.
    if (!made_) MakeLines();
    ShowTab();
    StartRoutine(RefreshEvery(0.5, [this] { Refresh(); }));
    if (!target_.empty()) StartRoutine(ScrollToTarget());
}

engine::Routine ResearchWindowClass::ScrollToTarget() {
    // Positions and heights are read below, so the lines need a frame to be laid out first.
    co_await engine::NextFrame{};
    Object& view = *Owner().Find("Bg/ScrollView_OneTime");
    // Only the one-time list is searched. A target that isn't in it ends the routine below with
    // the list left where it was.
    Object* line = kit::Content(view).Find(target_);
    auto* scroll = view.GetComponent<engine::ui::ScrollRect>();
    engine::ui::RectTransform* content = scroll ? scroll->Content() : nullptr;
    engine::ui::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!line || !content || !viewport) co_return;
    // The line at the list's top, or the list as far down as it goes: a position by the line's
    // share of the list would leave the first lines above the view.
    const float range = content->Height() - viewport->Height();
    // Screen rectangles include the canvas scale while Height does not, so the measured distance
    // is divided by the scale before it is compared with the range.
    const float scale = content->ScreenScale().y;
    // A list no taller than its viewport has nothing to scroll, and both values are divisors
    // below.
    if (range <= 0 || scale <= 0) co_return;
    const float top = (line->GetComponent<engine::ui::RectTransform>()->ScreenRect().y - content->ScreenRect().y) / scale;
    scroll->SetVerticalNormalizedPosition(1 - top / range);
}

void ResearchWindowClass::MakeLines() {
    made_ = true;
    engine::Engine& engine = Host();
    for (const ResearchLineView& view : ResearchLines(game::ContextOf(*this))) {
        Object& content = ListContent(Owner(), view.superProject ? "ScrollView_SuperProject" : "ScrollView_OneTime");
        Object& line = ProjectLine(engine, content, view.name);
        // The name is captured by value, since the view belongs to a list that is gone after the
        // loop.
        kit::OnClick(line, "StartBtn", [this, name = view.name] { Start(name); });
    }
}

void ResearchWindowClass::ShowTab() {
    const std::string& chosen = game::ContextOf(*this).Get<ResearchWindowState>().SelectTag;
    for (const Tab& tab : kTabs) {
        // A SelectTag that matches no entry of kTabs would hide all the lists.
        Owner().Find("Bg/" + std::string(tab.list))->SetActive(chosen == tab.tag);
        kit::SetColour(Owner().Find("Bg/Tag/" + std::string(tab.tag)), chosen == tab.tag ? kTabChosen : Style::kButtonQuiet);
    }
}

void ResearchWindowClass::Refresh() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    Object& bg = *Owner().Find("Bg");
    const ResearchHeaderView header = ResearchHeader(context);
    kit::SetText(bg.Find("Tag/Queue/TimesRest/Text"), std::to_string(header.queueCount));
    kit::SetColour(bg.Find("Tag/Queue/TimesRest"), header.queueCount == 0 ? kNoTimesColor : kHaveTimesColor);
    kit::SetText(bg.Find("ReseachIngLabel"), header.researching);
    kit::SetTextColour(bg.Find("ReseachIngLabel"), header.researchingColour);
    kit::SetText(bg.Find("ResearchLabLevel/Value"), header.labLevel);
    kit::SetText(bg.Find("ResearchSpeed/Value"), header.speed);
    bg.Find("UpgradeBtn")->SetActive(header.upgradeShown);
    // The two buttons share one place in the window, so exactly one of them is active.
    const bool paused = game::CityOf(context).PauseResearch;
    bg.Find("PauseBtn")->SetActive(!paused);
    bg.Find("ContinueBtn")->SetActive(paused);

    for (const ResearchLineView& view : ResearchLines(context)) {
        Object& content = ListContent(Owner(), view.superProject ? "ScrollView_SuperProject" : "ScrollView_OneTime");
        // Hidden tabs are redrawn as well, so switching tabs shows current lines. A project
        // without a line, such as one added after MakeLines ran, is skipped.
        if (Object* line = content.Find(view.name)) Draw(context, engine, *line, view, !view.superProject && view.name == target_);
    }
    Object& queue = ListContent(Owner(), "ScrollView_Queue");
    // Queue rows are made anew because their number and order change with the queue.
    kit::ClearChildren(engine, queue);
    for (const ResearchLineView& view : ResearchQueueRows(context)) {
        Object& row = ProjectLine(engine, queue, view.name);
        Draw(context, engine, row, view);
        row.Find("Cost")->SetActive(false);
        row.Find("CancelBtn")->SetActive(true);
        kit::OnClick(row, "CancelBtn", [this, name = view.name] { Cancel(name); });
    }
}

void ResearchWindowClass::OnClickTag(std::string_view tag) {
    // Stored before ShowTab, which reads the choice from the state; it also decides the tab at the
    // next opening.
    game::ContextOf(*this).Get<ResearchWindowState>().SelectTag = std::string(tag);
    ShowTab();
    Refresh();
}

void ResearchWindowClass::OnClickResearchLabLevelUp() {
    game::GameContext& context = game::ContextOf(*this);
    // The button's visibility is only as fresh as the last Refresh, so the level is checked again
    // before asking.
    if (economy::ResearchManager::ShownLabLevel(game::CityOf(context)) >= economy::ResearchManager::ResearchLabMaxLevel) return;
    ui::ConfirmWindowClass::Ask(context, ui::NeedConfirmEnum::ResearchLabLevelUp);
}

void ResearchWindowClass::OnClickPauseResearch() {
    // Pausing only asks here; the command runs from the action registered in BuildResearchWindow.
    // Resuming needs no question and runs at once.
    ui::ConfirmWindowClass::Ask(game::ContextOf(*this), ui::NeedConfirmEnum::PauseResearch);
}

void ResearchWindowClass::OnClickResumeResearch() {
    economy::PauseResearchCommand command(false);
    if (game::RunCommand(game::ContextOf(*this), command).Succeeded()) Refresh();
}

void ResearchWindowClass::Start(const std::string& name) {
    economy::StartResearchCommand command(name);
    if (game::RunCommand(game::ContextOf(*this), command).Succeeded()) Refresh();
}

void ResearchWindowClass::Cancel(const std::string& name) {
    // Traced before the command runs, so a cancel that fails is recorded too.
    game::Trace(game::ContextOf(*this), "取消研究：" + name + " ");
    economy::CancelResearchCommand command(name);
    if (game::RunCommand(game::ContextOf(*this), command).Succeeded()) Refresh();
}

void OpenResearchWindowAt(game::GameContext& context, const std::string& project) {
    ResearchWindowState& state = context.Get<ResearchWindowState>();
    state.SelectTag = "OneTime";
    state.TargetResearchName = project;
    // Both fields are set before the opening because OnEnable reads them during it. The target is
    // cleared right after, even if the window refused to open, so that a later ordinary opening
    // doesn't highlight it.
    ui::WindowTool::OpenWindow(context, kit::kResearchWindow, true);
    state.TargetResearchName.clear();
}

void BuildResearchWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    // Makes a fixed key with an empty "Value" label beside it, which Refresh fills through paths
    // such as "ResearchLabLevel/Value".
    const auto caption = [](std::string name, std::string key, float x) {
        return decl::Node(std::move(name), {
            decl::Label("Key", TextValue::Key(std::move(key)), LeftText(26, Style::kText)).At({0, 0.5f}, {0, 0}, {170, 48}),
            decl::Label("Value", TextValue::Literal(""), LeftText(30, Style::kHeader)).At({0, 0.5f}, {176, 0}, {110, 48}),
        }).At({0, 0}, {x, 100}, {290, 48});
    };
    std::vector<kit::Declared> tabs;
    for (const Tab& tab : kTabs) {
        tabs.push_back(decl::FlatButton(tab.tag, TextValue::Key(tab.label), Style::kButtonLight, kit::kDarkButtonText).Size({260, 64}));
    }
    // The badge goes into the Queue button, where Refresh finds it as "Tag/Queue/TimesRest".
    tabs.back().children.push_back(decl::Fill("TimesRest", kNoTimesColor, {
        decl::Label("Text", TextValue::Literal("0"), {.size = 22, .colour = Style::kText, .fit = true}),
    }).At({1, 0}, {-6, 6}, {44, 32}));
    std::vector<kit::Declared> parts{
        decl::Label("ReseachIngLabel", TextValue::Literal(""), LeftText(30, Style::kText)).At({0, 0}, {60, 100}, {640, 48}),
        caption("ResearchLabLevel", "研究所等级", 760),
        caption("ResearchSpeed", "研究速度", 1060),
        decl::FlatButton("UpgradeBtn", TextValue::Key("升级研究所")).At({1, 0}, {-60, 170}, {300, 64}),
        decl::FlatButton("PauseBtn", TextValue::Key("暂停运营"), Style::kButtonDanger).At({1, 0}, {-380, 170}, {240, 64}),
        decl::FlatButton("ContinueBtn", TextValue::Key("继续运营")).At({1, 0}, {-380, 170}, {240, 64}),
        decl::Row("Tag", {.spacing = 12, .padding = {}, .align = {0, 0.5f}, .fill = false}, std::move(tabs))
            .At({0, 0}, {60, 170}, {820, 64}),
    };
    for (const Tab& tab : kTabs) {
        // All lists lie on the same spot, and ShowTab leaves one of them active.
        parts.push_back(decl::ScrollView(tab.list, kList).At({0.5f, 0}, {0, 256}, {kProjectLineWidth, 620}));
    }
    Object& window = EconomyWindow(engine, context, windowRoot, kit::kResearchWindow, "研究", {1520, 920}, std::move(parts));
    // Added once the parts exist, since its methods look them up by path. The click handlers below
    // hold a reference to it and rely on it living as long as the window's buttons.
    ResearchWindowClass& research = window.AddComponent<ResearchWindowClass>();
    for (const Tab& tab : kTabs) {
        kit::OnClick(window, "Bg/Tag/" + std::string(tab.tag), [&research, tag = std::string(tab.tag)] { research.OnClickTag(tag); });
    }
    kit::OnClick(window, "Bg/UpgradeBtn", [&research] { research.OnClickResearchLabLevelUp(); });
    kit::OnClick(window, "Bg/PauseBtn", [&research] { research.OnClickPauseResearch(); });
    kit::OnClick(window, "Bg/ContinueBtn", [&research] { research.OnClickResumeResearch(); });

    ui::ConfirmHooks& confirm = context.Get<ui::ConfirmHooks>();
    confirm.ResearchLabLevelUpText = [&context] {
        return economy::ResearchManager::ResearchLabLevelUpText(game::CityOf(context), context.Get<economy::EconomyServices>());
    };
    // The confirmed actions hold the context, not the component, and reach the window by its id.
    // They ask for a redraw whatever the command's result.
    ui::SetConfirmAction(context, ui::NeedConfirmEnum::ResearchLabLevelUp, [&context] {
        economy::UpgradeLabCommand command;
        game::RunCommand(context, command);
        RefreshWindow(context, kit::kResearchWindow);
    });
    ui::SetConfirmAction(context, ui::NeedConfirmEnum::PauseResearch, [&context] {
        economy::PauseResearchCommand command(true);
        game::RunCommand(context, command);
        RefreshWindow(context, kit::kResearchWindow);
    });
}

}  // namespace veltrane::windows
