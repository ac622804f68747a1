/*
 * Builds and runs the page shared by watch mode and the time machine, which shows the city's
 * earlier maps one snapshot at a time. BuildWatchMode lays out the nodes, hands them to the
 * component and to UIManager, and installs hooks through which other code reads the one
 * WatchModeState. IsTimeMachine has to be set before the page is enabled, since Opening branches
 * on it at once. For the time machine, Opening fades to black, has the present recorded as a
 * snapshot and shows snapshot 0; the arrows then move by key, and OnDisable takes that recorded
 * snapshot out again.
 */
#include "windows/watch_mode.h"

#include "construction/ui_hooks.h"
#include "construction/worksite.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "localisation/language_data.h"
#include "simulation/date_tool.h"
#include "simulation/day_clock_holds.h"
#include "simulation/satisfaction_manager.h"
#include "startup/game_scene_input.h"
#include "tables/city_level_static_data.h"
#include "ui/game_object_extension.h"
#include "ui/ui_hooks.h"
#include "ui/ui_manager.h"
#include "view/city_view.h"
#include "view/view_hooks.h"
#include "windows/city_level.h"
#include "windows/ui_nodes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace veltrane::windows {
namespace {

using engine::Object;

constexpr engine::Color kBarColour{0.1f, 0.13f, 0.18f, 0.9f};

// The scene's running city; an empty one stands in while none runs.
state::GameData& CityIn(game::GameContext& context) {
    const construction::CityParts* parts = construction::LiveCityParts(context);
    if (parts && parts->city) return *parts->city;
    return context.Get<state::GameData>();
}

// Gives -1 when there are no snapshots, so that no index from 0 up counts as below the last. All
// keys are compared, so the dictionary's order does not matter.
int32_t HighestKey(const state::GameData& city) {
    int32_t highest = -1;
    for (const auto& [key, tiles] : *city.SimpleTileDataDict) highest = std::max(highest, key);
    return highest;
}

// The time machine's button shows once the city may use it (from its watch-mode neighbour, which
// always shows).
class TimeMachineOffer final : public engine::Component {
public:
    TimeMachineOffer(game::GameContext& context, Object& button) : context_(context), button_(button) {}

protected:
    void Update() override {
        // Set on each update, so the button also goes away again if the running city is one below
        // the level.
        if (Object* button = button_.Get()) button->SetActive(CityIn(context_).NowCityLevel >= kTimeMachineUnlockLevel);
    }

private:
    game::GameContext& context_;
    engine::WeakRef<Object> button_;
};

}  // namespace

int32_t WatchModeFatherNodeClass::LastKey() const { return HighestKey(CityIn(context_)); }

// Without a city view there is no canvas to switch, and the call does nothing.
void WatchModeFatherNodeClass::ShowCanvas(bool shown) {
    if (view::CityView* view = view::CityView::Of(context_)) view->Watch().Owner().SetActive(shown);
}

void WatchModeFatherNodeClass::OnEnable() {
    // Cleared before the routine starts, which keeps the arrows dead until the present has been
    // recorded.
    recorded_ = false;
    StartRoutine(Opening());
}

// Plain watch mode ends early with the arrow bar hidden. The time machine goes on through the
// fade. Nodes are fetched from their weak references at each use, because they may go away between
// two waits.
engine::Routine WatchModeFatherNodeClass::Opening() {
    WatchModeState& state = context_.Get<WatchModeState>();
    state.isInThisPage = true;
    ShowCanvas(false);
    if (!state.IsTimeMachine) {
        if (Object* select = Select.Get()) select->SetActive(false);
        co_return;
    }
    // With no snapshot to show there is no fade and no recording, so recorded_ stays false and the
    // arrows do nothing.
    if (CityIn(context_).SimpleTileDataDict->empty()) co_return;
    const std::string caption = localisation::LanguageOf(context_).trans("正在启动时光机");
    if (Object* second = TransText2.Get()) second->SetActive(true);
    if (Object* select = Select.Get()) select->SetActive(false);
    if (Object* bg = TransBg.Get()) {
        bg->SetActive(true);
        // Made transparent as it is switched on, so the colour left by an earlier fade does not
        // flash up.
        ui::GameObjectExtension::setImageColor(*bg, {0, 0, 0, 0});
    }
    // Opacity and percentage both come from i / kFadeSteps. With 50 steps, i = 25 would give 0.5
    // and "50%", and the last step, i = 49, 0.98 and "98%"; neither reaches its full value.
    for (int i = 0; i < kFadeSteps; ++i) {
        if (Object* bg = TransBg.Get()) ui::GameObjectExtension::setImageColor(*bg, {0, 0, 0, float(i) / kFadeSteps});
        if (Object* text = TransText.Get()) {
            const int percent = static_cast<int>(std::floor(float(i) / kFadeSteps * 100));
            std::string shown = caption;
            shown.append("(").append(std::to_string(percent)).append("%)");
            ui::GameObjectExtension::setText(*text, shown);
        }
        co_await engine::WaitForSeconds{kFadeStepSeconds};
    }
    co_await engine::WaitForSeconds{kFadeHoldSeconds};
    if (Object* mask = TimeMachineMask.Get()) mask->SetActive(true);
    // Has to run before the key is read below, so that recordedKey_ is that of the snapshot just
    // taken. The city's address is kept with it, to tell on closing whether the same city is still
    // running.
    context_.Get<construction::UiHooks>().RecordTimeMachine();
    recorded_ = true;
    recordedCity_ = &CityIn(context_);
    recordedKey_ = LastKey();
    // The first map is painted and the canvas shown while the dark cover is still up; lifting the
    // cover earlier would let the change be seen.
    ShowMap(0);
    ShowCanvas(true);
    if (Object* bg = TransBg.Get()) bg->SetActive(false);
    // The text node stays active, unlike the cover, so it is emptied instead.
    if (Object* text = TransText.Get()) ui::GameObjectExtension::setText(*text, "");
    if (Object* select = Select.Get()) select->SetActive(true);
}

void WatchModeFatherNodeClass::OnDisable() {
    ShowCanvas(false);
    WatchModeState& state = context_.Get<WatchModeState>();
    state.isInThisPage = false;
    // The present taken on entry is no milestone of the city.
    state::GameData& city = CityIn(context_);
    // The snapshot goes only if it was taken on this visit, the same city is running and its key
    // is still the highest: recorded as 5, it stays if a 6 has been added since. IsTimeMachine
    // must still be set at this point; clearing it before the page is disabled would leave the
    // snapshot in the city. Closing during the fade erases nothing, as recorded_ is still false.
    if (state.IsTimeMachine && recorded_ && recordedCity_ == &city && HighestKey(city) == recordedKey_) {
        city.SimpleTileDataDict->erase(recordedKey_);
    }
    recorded_ = false;
}

// The keys go through the same methods as the buttons and so obey the same limits, even while an
// arrow is hidden.
void WatchModeFatherNodeClass::Update() {
    const engine::InputState& input = Host().Input();
    if (input.GetKeyDown(engine::Key::Left)) ClickLeftArrow();
    if (input.GetKeyDown(engine::Key::Right)) ClickRightArrow();
}

void WatchModeFatherNodeClass::ClickLeftArrow() {
    if (!recorded_ || DataIndex <= 0) return;
    ShowMap(DataIndex - 1);
}

void WatchModeFatherNodeClass::ClickRightArrow() {
    // The last key is looked up at each click, so snapshots added while the page is open can be
    // reached.
    if (!recorded_ || DataIndex >= LastKey()) return;
    ShowMap(DataIndex + 1);
}

// Sets DataIndex first because ShowArrow works from it. If the index has no snapshot or there is
// no view, nothing is painted, but the arrows and the caption still follow the index.
void WatchModeFatherNodeClass::ShowMap(int32_t index) {
    DataIndex = index;
    const state::GameData& city = CityIn(context_);
    const auto* snapshot = city.SimpleTileDataDict->find(index);
    view::CityView* view = view::CityView::Of(context_);
    if (snapshot && view) view->Watch().Paint(snapshot->Get(), simulation::GovManager::TextureLevel(city, index));
    ShowArrow();
}

void WatchModeFatherNodeClass::Describe(nlohmann::json& node) const {
    const WatchModeState& state = context_.Get<WatchModeState>();
    // Replaces any "watchMode" entry already in the node and leaves its other entries alone.
    node["watchMode"] = {{"open", state.isInThisPage},
                         {"timeMachine", state.IsTimeMachine},
                         {"shown", DataIndex},
                         {"snapshots", CityIn(context_).SimpleTileDataDict->size()}};
}

// With snapshots 0 to 4, index 0 shows only the right arrow, 4 only the left, and those between
// show both. A single snapshot shows neither.
void WatchModeFatherNodeClass::ShowArrow() {
    const state::GameData& city = CityIn(context_);
    const int32_t last = LastKey();
    if (Object* left = LeftArrow.Get()) left->SetActive(DataIndex > 0);
    if (Object* right = RightArrow.Get()) right->SetActive(DataIndex < last);
    localisation::LanguageData& language = localisation::LanguageOf(context_);
    const auto* snapshot = city.SimpleTileDataDict->find(DataIndex);
    std::string text;
    // The first snapshot has a fixed caption without level or date, even when it is also the last.
    if (DataIndex == 0) {
        text = language.trans("梦开始的地方");
    } else if (snapshot && !snapshot->Get().empty() && snapshot->Get().front()) {
        // Level and date are stored with the tiles, so the first tile speaks for the whole
        // snapshot. An empty snapshot, or one whose first entry is null, leaves the caption blank.
        const state::SimpleTileData& first = *snapshot->Get().front();
        const std::optional<construction::Worksite> site = construction::Worksite::Open(context_);
        if (site) {
            text = tables::CityLevelStaticData::ReturnCityLevelTitleStr(first.CityLevel, site->Texts());
            // In the time machine the last snapshot is the present taken on entry, hence the added
            // word.
            if (DataIndex == last) text.append("(").append(language.trans("当前")).append(")");
            text.append("\n").append(simulation::DateTool::returnYMDDate(first.Date, simulation::dateMode::YMD, site->Texts()));
        }
    }
    if (Object* caption = DataText.Get()) kit::SetText(caption, text);
}

// Expects roots to carry a UIManager already, as the nodes are handed to it here. The callbacks
// keep references to the context, the engine and the component, all of which have to outlive the
// buttons.
void BuildWatchMode(engine::Engine& engine, game::GameContext& context, Object& canvas, Object& hud, Object& roots) {
    Object& clean = kit::Node(engine, canvas, "CleanModeFatherNode");
    // Over the HUD's slot, under the windows and the dialogs.
    if (Object* windows = canvas.Find("WindowFatherNode")) clean.SetSiblingIndex(windows->SiblingIndex());
    // Switched off before the component is added further down, so Opening does not start while its
    // node references are still unset.
    clean.SetActive(false);
    Object& mask = kit::Fill(engine, clean, "TimeMachineMask", {0, 0}, {0, 0}, {1920, 1080}, {0.55f, 0.4f, 0.2f, 0.12f});
    kit::Rect(mask).Stretch();
    // The tint covers the whole screen; as a raycast target it would take the clicks meant for
    // what lies below.
    mask.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    mask.SetActive(false);
    Object& select = kit::Node(engine, clean, "Select", {0.5f, 0}, {0, 90}, {900, 110});
    Object& caption = kit::Fill(engine, select, "TextBgAnimation", {0.5f, 0}, {0, 0}, {560, 110}, kBarColour);
    caption.SetTag(std::string(kNoMapClickTag));
    kit::Label(engine, caption, "DataText", {}, {0, 0}, {0, 0}, {560, 110}, kit::Fitted(30));
    Object& left = kit::FlatButton(engine, select, "LeftArrow", engine::ui::TextValue::Literal("<"), {0, 0}, {60, 10},
                                   {120, 90}, kit::ColorData::UnselectColor, kit::Fitted(48));
    Object& right = kit::FlatButton(engine, select, "RightArrow", engine::ui::TextValue::Literal(">"), {1, 0}, {-60, 10},
                                    {120, 90}, kit::ColorData::UnselectColor, kit::Fitted(48));
    Object& back = kit::FlatButton(engine, clean, "CloseButton", engine::ui::TextValue::Key("返回"), {1, 0}, {-20, 20},
                                   {200, 64}, kit::ColorData::UnselectColor, kit::Fitted(28));
    // Made after the arrows and the back button so that it covers them during the fade, with the
    // two texts made later still to stay readable on top.
    Object& fade = kit::Fill(engine, clean, "TransBg", {0, 0}, {0, 0}, {1920, 1080}, {0, 0, 0, 0});
    kit::Rect(fade).Stretch();
    fade.SetTag("NoMoveAndNoClick");
    fade.SetActive(false);
    Object& fadeText = kit::Label(engine, clean, "TransText", {}, {0.5f, 0.5f}, {0, 0}, {1200, 80}, kit::Fitted(40));
    Object& fadeText2 = kit::Label(engine, clean, "TransText2", {}, {0.5f, 0.5f}, {0, 80}, {1200, 60},
                                   kit::Fitted(28, kit::ColorData::TextLightGray));
    fadeText2.SetActive(false);
    for (Object* button : {&left, &right, &back}) button->SetTag(std::string(kNoMapClickTag));

    auto& watch = clean.AddComponent<WatchModeFatherNodeClass>(context);
    watch.Select = select;
    watch.LeftArrow = left;
    watch.RightArrow = right;
    watch.DataText = *caption.Find("DataText");
    watch.TransBg = fade;
    watch.TransText = fadeText;
    watch.TransText2 = fadeText2;
    watch.TimeMachineMask = mask;
    kit::OnClick(&left, [&watch] { watch.ClickLeftArrow(); });
    kit::OnClick(&right, [&watch] { watch.ClickRightArrow(); });

    auto& manager = *roots.GetComponent<ui::UIManager>();
    // The manager gets the same nodes as the component, so a node replaced in one has to be
    // replaced in the other.
    manager.CleanModeFatherNode = clean;
    manager.TimeMachineMask = mask;
    manager.TransBg = fade;
    manager.TransText = fadeText;
    manager.TransText2 = fadeText2;
    if (Object* quick = hud.Find("Bottom/BottomLine1/QuickButton/QuickPage")) manager.QuickPage = *quick;
    ui::UIManager* rootsOf = &manager;
    // The press is marked before closing, while the button that took it is still on screen.
    kit::OnClick(&back, [rootsOf, &context, &engine] {
        MarkPressOffMap(context, engine);
        rootsOf->CloseCleanMode();
    });
    // A HUD without this bar gets neither button; the page itself and the hooks are set up all the
    // same.
    if (Object* bar = hud.Find("Top/Left")) {
        Object& watchButton = kit::FlatButton(engine, *bar, "WatchModeButton", engine::ui::TextValue::Key("观赏模式"),
                                              {0, 0}, {364, 0}, {150, 34}, kit::ColorData::UnselectColor, kit::Fitted(22));
        Object& machine = kit::FlatButton(engine, *bar, "TimeMachineButton", engine::ui::TextValue::Key("时光机"), {0, 0},
                                          {524, 0}, {150, 34}, kit::ColorData::UnselectColor, kit::Fitted(22));
        for (Object* button : {&watchButton, &machine}) button->SetTag(std::string(kNoMapClickTag));
        kit::OnClick(&watchButton, [rootsOf, &context, &engine] {
            MarkPressOffMap(context, engine);
            rootsOf->OpenCleanMode(false);
        });
        kit::OnClick(&machine, [rootsOf, &context, &engine] {
            MarkPressOffMap(context, engine);
            // The level is tested again at the click and does not rest on the button being hidden.
            if (CityIn(context).NowCityLevel >= kTimeMachineUnlockLevel) rootsOf->OpenCleanMode(true);
        });
        watchButton.AddComponent<TimeMachineOffer>(context, machine);
    }

    WatchModeState& state = context.Get<WatchModeState>();
    // Reset in place, so a newly built scene starts with the page closed. The hooks below capture
    // this object by reference and would dangle if the context moved or dropped it.
    state = {};
    context.Get<ui::UiHooks>().WatchModeFatherNodeClass.SetIsTimeMachine = [&state](bool on) { state.IsTimeMachine = on; };
    view::ViewHooks& view = context.Get<view::ViewHooks>();
    view.WatchModeFatherNodeClass.isInThisPage = [&state] { return state.isInThisPage; };
    view.WatchModeFatherNodeClass.IsTimeMachine = [&state] { return state.IsTimeMachine; };
    startup::GameSceneInputHooks& input = context.Get<startup::GameSceneInputHooks>();
    // True in both modes, while TimeMachineOpen also needs the time machine to be the one in use.
    input.WatchModeOpen = [&state] { return state.isInThisPage; };
    input.TimeMachineOpen = [&state] { return state.isInThisPage && state.IsTimeMachine; };
    // Only an open time machine holds the day clock; plain watch mode does not.
    context.Get<simulation::DayClockHolds>().Set("WatchModeFatherNodeClass.IsTimeMachine",
                                                 [&state] { return state.isInThisPage && state.IsTimeMachine; });
    // The view is looked up on each call and not captured, as there may be none yet when this is
    // installed.
    context.Get<ui::UiHooks>().BlockManager.Update = [&context] {
        if (view::CityView* map = view::CityView::Of(context)) map->Blocks().Update();
    };
}

}  // namespace veltrane::windows
