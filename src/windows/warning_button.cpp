/*
 * Draws the HUD's warning button and the warning window from one shared list of keys. MyUpdate
 * waits for the scene and then runs Pass on a timer; Pass rebuilds the warnings, copies their keys
 * into ShownWarnings and redraws the button. The window and ClickWarning read that copy, so they
 * agree with what the button last showed even if the city has changed since. A click on the button
 * opens the window, and the window's last row runs ClickWarning through the button reference kept
 * beside the keys.
 */
#include "windows/warning_button.h"

#include "construction/ui_hooks.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/weak_ref.h"
#include "game/game_manager.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window_ids.h"
#include "state/game_scene_flags.h"
#include "state/map_data.h"
#include "ui/game_object_extension.h"
#include "ui/ui_tool.h"
#include "ui/window_tool.h"
#include "windows/ui_nodes.h"
#include "windows/warnings.h"

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

constexpr float kLineWidth = 880;
constexpr float kButtonWidth = 600;
// Both the button's width when there is nothing to warn of and the left edge of its text, which
// clears the icon ending at 50 (10 + 40).
constexpr float kIconOnly = 60;
constexpr float kButtonHeight = 56;
constexpr kit::ScrollStyle kList{.framed = false, .spacing = 8, .padding = {}};

}  // namespace

engine::Routine WarnningButtonClass::MyUpdate() {
    game::GameContext& context = game::ContextOf(*this);
    // Pass reads the running city, so the first one waits until the scene reports that it is
    // initialised.
    co_await engine::WaitUntil{[&context] { return context.Get<state::GameSceneFlags>().GameSceneInit; }};
    for (;;) {
        Pass();
        co_await engine::WaitForSeconds{kPassSeconds};
    }
}

// More than a redraw: rebuilding the warnings can also mark the city and queue the secretary's
// lines.
void WarnningButtonClass::Pass() {
    game::GameContext& context = game::ContextOf(*this);
    const std::vector<std::string>& warnings = RebuildWarnings(context);
    // A copy, because the list returned is overwritten by the next rebuild while the window and
    // the clicks read these keys in between.
    context.Get<ShownWarnings>().keys = warnings;
    const WarningButtonView view = WarningButton(context, warnings);
    ui::GameObjectExtension::setImage(*Owner().Find("Icon"), ui::ImageCache::GetIcon(context, Host(), view.icon));
    Object* text = Owner().Find("Text");
    text->SetActive(view.shown.has_value());
    // Nothing to warn of: the white icon alone.
    Owner().GetComponent<engine::ui::RectTransform>()->SetSizeDelta({view.shown ? kButtonWidth : kIconOnly, kButtonHeight});
    // The hidden text keeps its old words and colour until the next warning overwrites them.
    if (!view.shown) return;
    kit::SetText(text, view.shown->text);
    kit::SetTextColour(text, view.shown->colour);
}

void WarnningButtonClass::ClickWarning() {
    game::GameContext& context = game::ContextOf(*this);
    const state::GameData& city = game::CityOf(context);
    // Qualified, since the bare name would find this method and not the free function that chooses
    // the action.
    const WarningClick click = windows::ClickWarning(city, context.Get<ShownWarnings>().keys);
    if (click.focusTile && city.mapData) {
        if (const state::Ref<state::TileData> tile = city.mapData->ReturnTileByID(*click.focusTile)) {
            if (const auto& focus = context.Get<construction::UiHooks>().FocusTile) focus(*tile);
        }
    }
    // A window the scene does not have is passed over, so a key may name one without the click
    // failing.
    if (!click.openWindow.empty() && ui::WindowTool::Exists(context, click.openWindow)) {
        ui::WindowTool::OpenWindow(context, click.openWindow, true);
    }
}

// Lists the keys as they stand when the window is enabled. Passes go on behind an open window but
// do not redraw its rows.
void WarnningWindowClass::Fill() {
    game::GameContext& context = game::ContextOf(*this);
    engine::Engine& engine = Host();
    Object& content = kit::Content(*Owner().Find("Bg/Scroll View"));
    kit::ClearChildren(engine, content);
    const std::vector<WarningLine> lines = WarningWindowLines(context, context.Get<ShownWarnings>().keys);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const WarningLine& line = lines[i];
        Object& row = kit::Build(engine, content,
                                 decl::FlatButton("WarnningLine" + std::to_string(i), TextValue::Literal(line.text),
                                                  Style::kPageDark,
                                                  {.size = 28, .colour = line.colour, .align = {0, 0.5f}, .fit = true})
                                     .Size({kLineWidth, 72}));
        // The text starts at 72, 16 past the icon's end at 56, and with 792 of width ends at 864,
        // 16 short of the row's 880.
        kit::Place(*row.Find("Text"), {0, 0.5f}, {72, 0}, {kLineWidth - 88, 56});
        Object& icon = kit::Build(engine, row, decl::Fill("Icon", {1, 1, 1, 1}).At({0, 0.5f}, {16, 0}, {40, 40}));
        if (line.icon.empty()) {
            icon.SetActive(false);
        } else {
            ui::GameObjectExtension::setImage(icon, ui::ImageCache::GetIcon(context, engine, line.icon));
        }
        // The last warning, the one the button shows, leads to what it is about.
        if (i + 1 == lines.size() && !line.key.empty()) {
            // The line standing in for an empty list has no key and so gets no action. The list
            // closes before the action runs, so a window opened by it does not share the screen
            // with the list. The button is held weakly and may be gone by the time of the click.
            kit::OnClick(&row, [&context] {
                ui::WindowTool::CloseWindow(context, kit::kWarningWindow);
                if (Object* button = context.Get<ShownWarnings>().button.Get()) {
                    button->GetComponent<WarnningButtonClass>()->ClickWarning();
                }
            });
        }
    }
}

void BuildWarnings(engine::Engine& engine, game::GameContext& context, Object& hud, Object& windowRoot) {
    Object& button = kit::Build(engine, hud,
                                decl::FlatButton("WarnningButton", TextValue::Literal(""), Style::kPageDark)
                                    .At({0.5f, 0}, {0, 72}, {kButtonWidth, kButtonHeight}));
    button.SetTag(std::string(kNoMapClickTag));
    Object& text = *button.Find("Text");
    kit::Place(text, {0, 0.5f}, {kIconOnly, 0}, {kButtonWidth - kIconOnly - 16, kButtonHeight});
    kit::Build(engine, button, decl::Fill("Icon", {1, 1, 1, 1}).At({0, 0.5f}, {10, 0}, {40, 40}));
    // Added once Text and Icon exist, as the passes it starts look both up by name.
    button.AddComponent<WarnningButtonClass>();
    context.Get<ShownWarnings>().button = button;
    kit::OnClick(&button, [&context] { ui::WindowTool::OpenWindow(context, kit::kWarningWindow, true); });

    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kWarningWindow));
    kit::Build(engine, window,
               decl::Panel("Bg", {
                   decl::Label("Title", TextValue::Key("注意事项"), {.size = 40, .fit = true}).At({0.5f, 0}, {0, 24}, {700, 60}),
                   decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {72, 64}),
                   decl::ScrollView("Scroll View", kList).At({0.5f, 0}, {0, 110}, {kLineWidth, 520}),
               }).At({0.5f, 0.5f}, {0, 0}, {1000, 700}));
    // Fill needs "Bg/Scroll View", so the page is built before the component joins the window.
    window.AddComponent<WarnningWindowClass>();
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::CloseWindow(context, kit::kWarningWindow); });
}

}  // namespace veltrane::windows
