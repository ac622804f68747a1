/*
 * Runs the window that caps a zone's growth or raises its density by one level. An opener stores
 * the mode and zone type in SliderWindowState and then opens the window; OnEnable takes the
 * selected tile and a starting value. From there each change goes through SliderChange, which
 * reads the slider, has SliderViewOf work out a new view and copies that into the labels.
 * ComfirmButton sends the last view as a command and either closes the window or shows the
 * refusal. The tile is kept as an id and looked up on each call, so no tile pointer outlives the
 * call that found it.
 */
#include "windows/slider_window.h"

#include "construction/construction_texts.h"
#include "construction/tile_commands.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/command.h"
#include "game/scene_context.h"
#include "kit/declare.h"
#include "kit/kit.h"
#include "kit/window_ids.h"
#include "simulation/clock_hooks.h"
#include "ui/window_tool.h"
#include "windows/build_page_model.h"
#include "windows/tile_window_state.h"

#include <algorithm>
#include <cmath>

namespace veltrane::windows {
namespace {

using engine::Object;
using engine::ui::TextValue;
using kit::Style;
namespace decl = kit::decl;

// The panel's width, from which the slider row is measured: the slider starts at 124 and is 820 -
// 440 = 380 wide, so it ends at 504; the plus button covers 524 to 588 and the density label 608
// to 780, which leaves the same margin of 40 as on the left.
constexpr float kWidth = 820;


// Both lookups are dereferenced unchecked, so the panel needs a child named "Slider" that carries
// the component.
engine::ui::Slider& SliderOf(Object& bg) { return *bg.Find("Slider")->GetComponent<engine::ui::Slider>(); }

// The mode and type are stored before the window opens, because OnEnable reads them to choose the
// starting value and the texts.
void Open(game::GameContext& context, bool limit, std::string_view type) {
    SliderWindowState& state = context.Get<SliderWindowState>();
    state.IsAdjustLimit = limit;
    state.BlockType = std::string(type);
    ui::WindowTool::OpenWindow(context, kit::kSliderWindow);
}

}  // namespace

Object& SliderWindowClass::Bg() { return *Owner().Find("Bg"); }

void SliderWindowClass::OnEnable() {
    game::GameContext& context = game::ContextOf(*this);
    const TileWindowState& window = context.Get<TileWindowState>();
    // The tile is fixed here for the whole showing, with -1 for no selection; a selection made
    // later has no effect until the window is enabled again.
    tile_ = window.NewSelectTileData ? *window.NewSelectTileData : -1;
    // A refusal from an earlier showing must not reappear, since SliderChange writes this text to
    // the window on each redraw.
    refusal_.clear();
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    const state::TileData* tile = site ? site->Tile(tile_) : nullptr;
    if (!tile) return;
    const SliderWindowState& state = context.Get<SliderWindowState>();
    // The cap starts at the present limit without its fraction, 412.7 as 412; the density starts
    // one above the present level, 2 as 3.
    const float start = state.IsAdjustLimit ? std::trunc(tile->BlockLimit) : static_cast<float>(tile->NowLevel + 1);
    // The view has to come before the slider is set up, because its max gives the slider's range.
    shown_ = SliderViewOf(context, *site, *tile, state, start);
    engine::ui::Slider& slider = SliderOf(Bg());
    slider.SetRange(0, shown_.max);
    slider.SetValueWithoutNotify(shown_.value);
    // The value was set silently, so the labels need this explicit call.
    SliderChange();
}

// The slider's own position is the input: the view is worked out from it and its corrected value
// is written back. The silent setter keeps that write from calling this method again through the
// slider's listener.
void SliderWindowClass::SliderChange() {
    game::GameContext& context = game::ContextOf(*this);
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    const state::TileData* tile = site ? site->Tile(tile_) : nullptr;
    if (!tile) return;
    Object& bg = Bg();
    engine::ui::Slider& slider = SliderOf(bg);
    shown_ = SliderViewOf(context, *site, *tile, context.Get<SliderWindowState>(), slider.Value());
    // The density raise offers one level only: the slider goes back to it.
    slider.SetValueWithoutNotify(shown_.value);
    bg.Find("BlockLimitMax")->SetActive(false);
    bg.Find("ValueButtons")->SetActive(shown_.valueButtons);
    bg.Find("ValueButtons/Now")->SetActive(shown_.nowButton);
    bg.Find("ClearTaskTip")->SetActive(shown_.clearTaskTip);
    kit::SetText(bg.Find("Directions"), shown_.directions);
    kit::SetText(bg.Find("Header"), shown_.header);
    kit::SetText(bg.Find("DensityLabel"), shown_.densityLabel);
    kit::SetText(bg.Find("EffectContent"), shown_.effectContent);
    kit::SetText(bg.Find("CostLabel"), shown_.costLabel);
    // A refusal stays on its line while the slider moves; it goes when the window is next enabled
    // or when another refused confirm replaces it.
    kit::SetText(bg.Find("Refusal"), refusal_);
}

// The limit comes from the last view, so a view must have been made before any button is used. A
// plus at 500 of 500 stays at 500, and a minus at 0 stays at 0. In density mode SliderChange puts
// the slider back on the next level whatever value is given here.
void SliderWindowClass::SetValue(float value) {
    SliderOf(Bg()).SetValueWithoutNotify(std::clamp(value, 0.0f, shown_.max));
    SliderChange();
}

void SliderWindowClass::PlusButton() { SetValue(SliderOf(Bg()).Value() + 1); }
void SliderWindowClass::MinusButton() { SetValue(SliderOf(Bg()).Value() - 1); }
void SliderWindowClass::MinValueButton() { SetValue(0); }
void SliderWindowClass::MaxValueButton() { SetValue(shown_.max); }
// The amount in use is filled in cap mode only; in density mode it stays 0, and the row holding
// this button is hidden.
void SliderWindowClass::NowValueButton() { SetValue(shown_.inUse); }

void SliderWindowClass::ComfirmButton() {
    game::GameContext& context = game::ContextOf(*this);
    const SliderWindowState& state = context.Get<SliderWindowState>();
    // The cap is taken from the last view, where it is already limited and cut to a whole number,
    // so the cast drops no fraction. The raise passes the tile alone, because it goes up by one
    // level and needs no amount.
    std::unique_ptr<game::Command> command =
        state.IsAdjustLimit ? construction::LimitCommand(tile_, static_cast<int32_t>(shown_.value))
                            : construction::InvestDensityCommand(tile_);
    if (const game::CommandResult result = game::RunCommand(context, *command); result.Refused()) {
        // The runner has raised the alert; the window stays open on its line.
        const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
        // RefusalText needs an open worksite to word the refusal; without one the bare alert key
        // is kept.
        refusal_ = site ? RefusalText(*site, *result.refusal) : result.refusal->alertKey;
        SliderChange();
        return;
    }
    ui::WindowTool::backButtonStatic(context, true, false);
}

// The id is used here to check that the tile exists and to read its type. The window itself works
// on the tile selected in TileWindowState, so the caller has to pass that same tile.
void OpenLimitSlider(game::GameContext& context, int32_t tile) {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    const state::TileData* shown = site ? site->Tile(tile) : nullptr;
    if (shown) Open(context, true, shown->BlockType.view());
}

bool OpenDensitySlider(game::GameContext& context, int32_t tile) {
    const std::optional<construction::Worksite> site = construction::Worksite::Open(context);
    const state::TileData* shown = site ? site->Tile(tile) : nullptr;
    if (!shown) return false;
    // Money is asked only when the raise is confirmed.
    const game::CommandQuote quote = game::QuoteCommand(context, *construction::InvestDensityCommand(tile));
    // Lack of money is the one refusal let through; any other answers false before the window
    // opens.
    if (quote.refusal && quote.refusal->alertKey != game::kLackOfMoney) return false;
    Open(context, false, shown->BlockType.view());
    return true;
}

void BuildSliderWindow(engine::Engine& engine, game::GameContext& context, Object& windowRoot) {
    Object& window = kit::ShadedWindow(engine, windowRoot, std::string(kit::kSliderWindow));
    // CostLabel and ClearTaskTip share one place at height 470: density mode fills the first,
    // while cap mode leaves it empty and shows the second.
    kit::Build(
        engine, window,
        decl::Panel("Bg", {
            decl::FlatButton("CloseButton", TextValue::Literal("X")).At({1, 0}, {-16, 16}, {64, 56}),
            decl::Label("Directions", TextValue::Literal(""), {.size = 24, .colour = Style::kText, .align = {0, 0}})
                .At({0, 0}, {40, 84}, {kWidth - 80, 90}),
            decl::Label("Header", TextValue::Literal(""), kit::FittedLeft(30, Style::kHeader)).At({0, 0}, {40, 24}, {kWidth - 140, 52}),
            decl::FlatButton("MinusButton", TextValue::Literal("-")).At({0, 0}, {40, 190}, {64, 56}),
            decl::Slider("Slider", 0, 1).At({0, 0}, {124, 190}, {kWidth - 440, 56}),
            decl::FlatButton("PlusButton", TextValue::Literal("+")).At({0, 0}, {kWidth - 296, 190}, {64, 56}),
            decl::Label("DensityLabel", TextValue::Literal(""), kit::FittedLeft(30, Style::kHeader)).At({0, 0}, {kWidth - 212, 190}, {172, 56}),
            decl::Row("ValueButtons", {.spacing = 16, .align = {0, 0.5f}, .fill = false}, {
                decl::FlatButton("Min", TextValue::Literal("0"), Style::kButtonLight, kit::kDarkButtonText).Size({160, 52}),
                decl::FlatButton("Now", TextValue::Key("当前"), Style::kButtonLight, kit::kDarkButtonText).Size({160, 52}),
                decl::FlatButton("Max", TextValue::Key("最大值"), Style::kButtonLight, kit::kDarkButtonText).Size({160, 52}),
            }).At({0, 0}, {40, 262}, {kWidth - 80, 56}).Hidden(),
            decl::Label("EffectContent", TextValue::Literal(""), {.size = 26, .colour = Style::kText, .align = {0, 0}})
                .At({0, 0}, {40, 334}, {kWidth - 80, 130}),
            decl::Label("CostLabel", TextValue::Literal(""), {.size = 26, .colour = Style::kText, .align = {0, 0.5f}}).At({0, 0}, {40, 470}, {kWidth - 80, 44}),
            decl::Label("ClearTaskTip", TextValue::Key("请注意：如果地块存在任务，调整上限将使任务失效"), kit::FittedLeft(22, kit::Style::kRefusal))
                .At({0, 0}, {40, 470}, {kWidth - 80, 44}).Hidden(),
            decl::Switch("BlockLimitMax", TextValue::Literal("")).At({0, 0}, {40, 520}, {300, 44}).Hidden(),
            decl::Label("Refusal", TextValue::Literal(""), kit::FittedLeft(24, Style::kRefusal)).At({0, 0}, {40, 522}, {kWidth - 80, 40}),
            decl::FlatButton("ConfirmButton", TextValue::Key("确定")).At({0.5f, 1}, {0, -28}, {320, 76}),
        }).At({0.5f, 0.5f}, {0, 0}, {kWidth, 680}));
    Object& bg = *window.Find("Bg");
    for (const char* wrapped : {"Directions", "EffectContent"}) {
        engine::ui::Text* text = bg.Find(wrapped)->GetComponent<engine::ui::Text>();
        text->SetWrap(true);
    }
    // The callbacks below hold a reference to this component, which lives on the same window as
    // the controls that call them.
    SliderWindowClass& slider = window.AddComponent<SliderWindowClass>();
    SliderOf(bg).SetWholeNumbers(true);
    SliderOf(bg).onValueChanged().AddListener([&slider](float) { slider.SliderChange(); });
    kit::OnClick(window, "Bg/CloseButton", [&context] { ui::WindowTool::backButtonStatic(context, true, false); });
    kit::OnClick(window, "Bg/PlusButton", [&slider] { slider.PlusButton(); });
    kit::OnClick(window, "Bg/MinusButton", [&slider] { slider.MinusButton(); });
    kit::OnClick(window, "Bg/ValueButtons/Min", [&slider] { slider.MinValueButton(); });
    kit::OnClick(window, "Bg/ValueButtons/Now", [&slider] { slider.NowValueButton(); });
    kit::OnClick(window, "Bg/ValueButtons/Max", [&slider] { slider.MaxValueButton(); });
    kit::OnClick(window, "Bg/ConfirmButton", [&slider] { slider.ComfirmButton(); });
    // This route gets a type but no tile, so it relies on the selection already held in
    // TileWindowState.
    context.Get<simulation::ClockHooks>().SliderWindowClass.OpenRaiseMaxLevel = [&context](std::string_view type) {
        Open(context, false, type);
    };
}

}  // namespace veltrane::windows
