/*
 * Runs the achievement list with its two tabs and the pop-up card for a single achievement.
 * AchieveLines turns the achievement records into views ready to draw, and Refresh copies these
 * onto line objects that MakeLines made once, matching them by achievement name. Both tabs share
 * one list: SelectHaveFinish decides which lines are active. The card gets its achievement through
 * the shared AchieveDisplay, which Show fills before it activates the card, OnEnable reads and
 * OnDisable clears. The economy reaches the card through the hook that BuildAchieveWindows sets.
 */
#include "windows/achieve_window.h"

#include "economy/achievements.h"
#include "economy/economy_services.h"
#include "engine/ui/graphic.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "localisation/language_data.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/economy_window_frame.h"

#include <algorithm>
#include <cmath>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

constexpr engine::Color kTabChosen = kit::ColorData::GeneraNewColor(240, 240, 240, 1);
constexpr kit::ScrollStyle kList{.framed = false, .spacing = 10, .padding = {}};

std::string Picture(std::string_view name) { return "Achievement/" + std::string(name); }

// Entries that are null are passed over, and a name without a match gives null. The result points
// into the settings' own record, so it is used at once and not kept.
const state::AchieveData* FindAchievement(const state::SystemData& settings, std::string_view name) {
    for (const auto& achievement : *settings.AchieveDataList) {
        if (achievement && achievement->Name == name) return achievement.get();
    }
    return nullptr;
}

// A missing picture leaves the image's last one.
void ShowPicture(Object* icon, const engine::Sprite* sprite) {
    if (icon && sprite) SetLineIcon(*icon, sprite);
}

}  // namespace

// Lines of the other tab are returned too, with `shown` false, because Refresh needs them to
// switch their objects off.
std::vector<AchieveLineView> AchieveLines(game::GameContext& context) {
    const state::SystemData& settings = game::SettingsOf(context);
    const state::GameData& city = game::CityOf(context);
    const bool finishedTab = context.Get<AchieveWindowState>().SelectHaveFinish;
    localisation::LanguageData& language = localisation::LanguageOf(context);
    std::vector<AchieveLineView> lines;
    for (const auto& achievement : *settings.AchieveDataList) {
        if (!achievement) continue;
        AchieveLineView line;
        line.name = achievement->Name.str();
        line.shown = achievement->IsComplete == finishedTab;
        line.title = language.trans(line.name);
        line.introduce = language.trans(achievement->Introduce.view());
        // A need of zero would divide by zero, so such an achievement keeps a progress of 0.
        if (achievement->ValueNeed != 0) {
            const float progress = economy::AchieveManager::GetProgress(line.name, city, settings) / achievement->ValueNeed;
            // NaN is caught before the clamp, since turning it into an int for the percentage
            // below would be undefined.
            line.progress = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
        }
        // The percentage is rounded down, so a progress of 0.999 reads 99% and 100% appears only
        // when the need is met in full.
        line.cost = language.trans("当前进度") + ": " + std::to_string(static_cast<int>(std::floor(line.progress * 100))) + "%";
        line.picture = Picture(line.name) + (achievement->IsComplete ? "" : "Gray");
        // A finished achievement drops the figures worked out above: its bar is empty and its
        // progress text blank, leaving just the state.
        if (achievement->IsComplete) {
            line.state = language.trans("已完成");
            line.progress = 0;
            line.cost.clear();
        } else {
            line.state = language.trans("未完成");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string AchieveCounter(game::GameContext& context) {
    const state::SystemData& settings = game::SettingsOf(context);
    return std::to_string(economy::AchieveManager::CountComplete(settings)) + "/" + std::to_string(settings.AchieveDataList->size());
}

void AchieveWindowClass::OnEnable() {
    // The lines are made at the first opening and kept, so later openings only update them.
    if (!made_) MakeLines();
    game::ContextOf(*this).Get<AchieveWindowState>().IsCurrentPage = true;
    TagDisplay();
    // OnEnable does not fill the lines itself. It leaves that to this routine, which also keeps
    // the progress up to date while the window is open.
    StartRoutine(RefreshEvery(0.5, [this] { Refresh(); }));
}

// Only the page flag is cleared. The chosen tab stays in the context for the next opening.
void AchieveWindowClass::OnDisable() { game::ContextOf(*this).Get<AchieveWindowState>().IsCurrentPage = false; }

void AchieveWindowClass::MakeLines() {
    made_ = true;
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    Object& content = kit::Content(*Owner().Find("Bg/Content"));
    for (const auto& achievement : *game::SettingsOf(context).AchieveDataList) {
        // The name is the key by which Refresh finds a line, so a second achievement of the same
        // name gets no line of its own.
        if (!achievement || content.Find(achievement->Name.view())) continue;
        const std::string name = achievement->Name.str();
        Object& line = ProjectLine(engine, content, name);
        // These lines are of the kind that projects use, and an achievement has nothing to start
        // or cancel.
        line.Find("StartBtn")->SetActive(false);
        line.Find("CancelBtn")->SetActive(false);
        // The handler keeps the name rather than the record and looks the record up at each click.
        // A click plays the card again only for a completed achievement, and not while another
        // card is showing.
        kit::OnClick(&line, [&context, name] {
            const state::SystemData& settings = game::SettingsOf(context);
            if (context.Get<economy::AchieveDisplay>().IsDisplaying || !economy::AchieveManager::HaveComplete(settings, name)) return;
            if (const state::AchieveData* achievement = FindAchievement(settings, name)) AchieveDisplayClass::Show(context, *achievement);
        });
    }
}

// The colours come from the stored flag, so callers must set it first.
void AchieveWindowClass::TagDisplay() {
    const bool finished = game::ContextOf(*this).Get<AchieveWindowState>().SelectHaveFinish;
    kit::SetColour(Owner().Find("Bg/Tag/UnFinish"), finished ? Style::kButtonQuiet : kTabChosen);
    kit::SetColour(Owner().Find("Bg/Tag/Finish"), finished ? kTabChosen : Style::kButtonQuiet);
}

void AchieveWindowClass::Refresh() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    kit::SetText(Owner().Find("Bg/AchieveCompleteNum"), AchieveCounter(context));
    Object& content = kit::Content(*Owner().Find("Bg/Content"));
    for (const AchieveLineView& view : AchieveLines(context)) {
        Object* line = content.Find(view.name);
        // An achievement that joined the list after the lines were made has no object here and is
        // skipped.
        if (!line) continue;
        line->SetActive(view.shown);
        // Hidden lines keep their old texts, as the Refresh that shows them again also fills them.
        if (!view.shown) continue;
        ShowPicture(line->Find("Icon"), LinePicture(context, engine, view.picture, "Star"));
        kit::SetText(line->Find("Name"), view.title);
        kit::SetText(line->Find("Introduce"), view.introduce);
        kit::SetText(line->Find("Cost"), view.cost);
        kit::SetText(line->Find("State"), view.state);
        // The fill amount runs from 0 to 1, the range to which AchieveLines clamps the progress.
        line->Find("ProgressBar")->GetComponent<engine::ui::Image>()->SetFillAmount(view.progress);
    }
}

void AchieveWindowClass::OnClickUnFinish() {
    // The flag must change before the two calls, since both read it. Refreshing at once swaps the
    // lines without waiting for the routine's next turn.
    game::ContextOf(*this).Get<AchieveWindowState>().SelectHaveFinish = false;
    TagDisplay();
    Refresh();
}

void AchieveWindowClass::OnClickFinish() {
    game::ContextOf(*this).Get<AchieveWindowState>().SelectHaveFinish = true;
    TagDisplay();
    Refresh();
}

void AchieveDisplayClass::Show(game::GameContext& context, const state::AchieveData& achievement) {
    economy::AchieveDisplay& display = context.Get<economy::AchieveDisplay>();
    Object* root = ui::WindowRoot(context);
    Object* popUp = root ? root->Find(kAchieveDisplay) : nullptr;
    if (!popUp) {
        // With no card to switch off, nothing would ever clear IsDisplaying through OnDisable, so
        // the state is reset here and further cards are not held up.
        display = economy::AchieveDisplay{};
        return;
    }
    // A card still showing ends first; then this one shows.
    popUp->SetActive(false);
    // These fields are set between the two SetActive calls on purpose. Switching the old card off
    // runs OnDisable, which would wipe them, and switching the new one on runs OnEnable, which
    // reads the name.
    display.IsDisplaying = true;
    display.Name = achievement.Name.str();
    popUp->SetActive(true);
}

void AchieveDisplayClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    const economy::AchieveDisplay& display = context.Get<economy::AchieveDisplay>();
    // Only the name travels through the shared state, so the record is looked up again here.
    const state::AchieveData* achievement = FindAchievement(game::SettingsOf(context), display.Name);
    if (!achievement) return;
    localisation::LanguageData& language = localisation::LanguageOf(context);
    kit::SetText(Owner().Find("Achievement/TextBg/Name"), language.trans(achievement->Name.view()));
    kit::SetText(Owner().Find("Achievement/TextBg/Introduce"), language.trans(achievement->Introduce.view()));
    // A missing picture leaves the card's last one.
    const engine::Sprite* coloured = ui::FindResource::Image(engine, Picture(achievement->Name.view()));
    ShowPicture(Owner().Find("Achievement/Icon"), coloured);
    ShowPicture(Owner().Find("Achievement/IconFront"), coloured);
    ShowPicture(Owner().Find("Achievement/IconGray"), ui::FindResource::Image(engine, Picture(achievement->Name.view()) + "Gray"));
    // Under every window, which it hid for seconds, but over the achievement list when the
    // player plays a finished one's card again from it.
    const engine::Object* top = ui::WindowTool::Top(context);
    if (top && top->Name() == kit::kAchieveWindow) {
        // Later siblings are drawn over earlier ones, so last means in front of the list and first
        // means behind every window.
        Owner().SetAsLastSibling();
    } else {
        Owner().SetAsFirstSibling();
    }
    StartRoutine(Play());
}

void AchieveDisplayClass::OnDisable() {
    economy::AchieveDisplay& display = game::ContextOf(*this).Get<economy::AchieveDisplay>();
    // This runs whether the card's time is up or Show cuts it short, so the state is cleared
    // either way.
    display.IsDisplaying = false;
    display.Name.clear();
}

engine::Routine AchieveDisplayClass::Play() {
    // The wait counts real seconds, so the game's speed does not change how long the card stays.
    co_await engine::WaitForSecondsRealtime{kShownSeconds};
    // Switching the object off leads to OnDisable, which frees the display for the next
    // achievement.
    Owner().SetActive(false);
}

void BuildAchieveWindows(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = EconomyWindow(
        engine, context, windowRoot, kit::kAchieveWindow, "成就", {1520, 920},
        {
            decl::Label("AchieveCompleteNum", TextValue::Literal(""), LeftText(30, Style::kHeader)).At({0, 0}, {60, 100}, {300, 48}),
            decl::Row("Tag", {.spacing = 12, .padding = {}, .align = {0, 0.5f}, .fill = false}, {
                decl::FlatButton("UnFinish", TextValue::Key("未完成"), Style::kButtonQuiet, kit::kDarkButtonText).Size({260, 64}),
                decl::FlatButton("Finish", TextValue::Key("已完成"), Style::kButtonQuiet, kit::kDarkButtonText).Size({260, 64}),
            }).At({0, 0}, {60, 160}, {560, 64}),
            decl::ScrollView("Content", kList).At({0.5f, 0}, {0, 250}, {kProjectLineWidth, 620}),
        });
    // The tab handlers hold a reference to this component, which belongs to the same window as
    // their buttons.
    AchieveWindowClass& achievements = window.AddComponent<AchieveWindowClass>();
    kit::OnClick(window, "Bg/Tag/UnFinish", [&achievements] { achievements.OnClickUnFinish(); });
    kit::OnClick(window, "Bg/Tag/Finish", [&achievements] { achievements.OnClickFinish(); });

    // The card is no window of the stack: it takes none of their clicks and goes by itself. It
    // stands low on the left, over the map, clear of the HUD's top pieces, the task list, the
    // category bar and the bottom bar.
    Object& popUp = kit::Build(
        engine, windowRoot,
        decl::Node(std::string(kAchieveDisplay), {
            decl::Panel("Achievement", {
                decl::Fill("IconGray", {1, 1, 1, 0}).At({0, 0.5f}, {20, 0}, {150, 150}),
                decl::Fill("Icon", {1, 1, 1, 0}).At({0, 0.5f}, {20, 0}, {150, 150}),
                decl::Fill("IconFront", {1, 1, 1, 0}).At({0, 0.5f}, {20, 0}, {150, 150}),
                decl::Label("Header", TextValue::Key("成就"), LeftText(26, Style::kHeader)).At({0, 0}, {190, 12}, {390, 36}),
                decl::Node("TextBg", {
                    decl::Label("Name", TextValue::Literal(""), LeftText(30, Style::kText)).At({0, 0}, {0, 0}, {390, 46}),
                    decl::Label("Introduce", TextValue::Literal(""), {.size = 22, .colour = Style::kText, .align = {0, 0}, .fit = true})
                        .At({0, 0}, {0, 50}, {390, 80}),
                }).At({0, 0}, {190, 52}, {390, 130}),
            }).At({0, 1}, {16, -200}, {600, 200}),
        }).Hidden());
    kit::LetPointerThrough(popUp);
    // The card was built hidden, so its OnEnable waits for the first Show.
    popUp.AddComponent<AchieveDisplayClass>();
    // The hook keeps just the context, because Show finds the card by name under the window root
    // each time. The context must outlive the hook.
    context.Get<economy::EconomyServices>().hooks.showAchievement = [&context](const state::AchieveData& achievement) {
        AchieveDisplayClass::Show(context, achievement);
    };
}

}  // namespace veltrane::windows
