/*
 * Builds the HUD as a tree of engine objects and keeps its labels, bars and button colours in step
 * with the running city. Build makes the objects and stores pointers to those that change;
 * RefreshUI then writes through these pointers, so Build has to run first. Awake keeps that order
 * and hands the clock and the game scene hooks that call back into this object. The controls go
 * the other way: a press becomes a command, RunControl runs it and refreshes at once. The last
 * composed texts stay in shown_, which ChangeButtonColor and the getter read.
 */
#include "windows/ui_class.h"

#include "economy/economy_services.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/command.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "localisation/language_data.h"
#include "simulation/clock_hooks.h"
#include "startup/game_scene_hooks.h"
#include "state/city_hash.h"
#include "state/game_data.h"
#include "ui/money_pop_ups.h"
#include "ui/ui_hooks.h"
#include "view/camera_manager.h"
#include "view/city_view.h"
#include "game/grid_switch.h"
#include "windows/hud_buttons.h"
#include "windows/layer_father_node.h"
#include "startup/hud_state.h"
#include "windows/quick_save.h"
#include "startup/speed_commands.h"
#include "windows/ui_nodes.h"
#include "windows/version_text.h"

namespace veltrane::windows {
namespace {

constexpr engine::Color kBarColour{0.16f, 0.2f, 0.27f, 1};
constexpr engine::Color kValueBg{0.1f, 0.13f, 0.18f, 1};
// The empty part of a demand bar, so that a low bar still reads against its full height.
constexpr engine::Color kBarTrack{0.22f, 0.27f, 0.34f, 1};

// Yellow leaves the switch and shares the final return, so a value outside the three enumerators
// also gives yellow and the function has a result on all paths.
engine::Color ScoreColourOf(ScoreColour colour) {
    switch (colour) {
        case ScoreColour::Green: return kit::ColorData::TextGreen;
        case ScoreColour::Red: return kit::ColorData::TextRed;
        case ScoreColour::Yellow: break;
    }
    return kit::ColorData::TextYellow;
}

}  // namespace

// Build comes first because the hooks and RefreshUI write through the pointers it sets. If the
// scene build has already called it, the call here does nothing.
void UIClass::Awake() {
    Build();
    simulation::ClockHooks& hooks = context_.Get<simulation::ClockHooks>();
    hooks.UIClass.RefreshUI = [this] { RefreshUI(); };
    hooks.UIClass.PauseGame = [this] { PauseGame(); };
    startup::GameSceneHooks& scene = context_.Get<startup::GameSceneHooks>();
    scene.UIClass.ShowCityName = [this](std::string_view name) { ShowCityName(name); };
    scene.UIClass.ChangeButtonColor = [this] { ChangeButtonColor(); };
    // RefreshUI does not write the city's name, so a city that is already open gets it here. Later
    // changes of the name come through the ShowCityName hook.
    if (const economy::EconomyCity* opened = context_.Find<economy::EconomyCity>(); opened && opened->city) {
        ShowCityName(opened->city->CityName.view());
    }
    RefreshUI();
}

// The hooks set in Awake capture this object and live in the context, not in the component. Left
// in place, they would call into a destroyed HUD, so a hook added in Awake needs its reset here.
void UIClass::OnDestroy() {
    simulation::ClockHooks& hooks = context_.Get<simulation::ClockHooks>();
    hooks.UIClass.RefreshUI = nullptr;
    hooks.UIClass.PauseGame = nullptr;
    startup::GameSceneHooks& scene = context_.Get<startup::GameSceneHooks>();
    scene.UIClass.ShowCityName = nullptr;
    scene.UIClass.ChangeButtonColor = nullptr;
}

// The HUD follows the city every frame as well, so what a pass changed without a refresh shows.
void UIClass::Update() { RefreshUI(); }

void UIClass::Build() {
    // A second run would make a second set of objects and turn the stored pointers to it, leaving
    // the first set on screen with stale values.
    if (built_) return;
    built_ = true;
    engine::Engine& engine = Owner().Host();
    engine::Object& root = Owner();
    engine::Object& top = kit::Node(engine, root, "Top", {0, 0}, {0, 0}, {1920, 70});
    // The anchors run along the parent's top edge from left to right, so a width delta of 0 keeps
    // the bar as wide as the screen root, whatever width the node was made with. The bottom bar
    // does the same with y at 1.
    top.GetComponent<engine::ui::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    top.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 70});
    engine::Object& right = kit::Node(engine, top, "Right", {1, 0}, {-10, 10}, {900, 56});
    engine::Object& left = kit::Node(engine, top, "Left", {0, 0}, {10, 10}, {400, 56});
    engine::Object& version = kit::Fill(engine, left, "VersionText", {0, 0}, {0, 0}, {130, 34}, kValueBg);
    kit::Label(engine, version, "Text", {}, {0, 0}, {0, 0}, {130, 34}, kit::Fitted(20, kit::ColorData::TextLightGray));
    version.AddComponent<VersionTextClass>();
    engine::Object& quickSave =
        kit::FlatButton(engine, left, "QuickSaveButton", {}, {0, 0}, {140, 0}, {170, 34}, kit::ColorData::UnselectColor,
                        kit::Fitted(22));
    kit::SetTextKey(&quickSave, "保存游戏");
    quickSave.SetTag(std::string(kNoMapClickTag));
    quickSave.AddComponent<QuickSave>(context_);
    // Makes a dark box with a caption at the left and returns the value label, which is the part
    // that changes. The value starts at 132 and leaves 6 free at the right: a box 380 wide gives
    // 380 - 138 = 242 for the text. The x offsets run leftwards from the right edge with gaps of
    // 10, so after a box of 280 the next stands at -290, and after its 380 the third at -680.
    const auto valueBox = [&](const char* name, float x, float width, const char* icon) {
        engine::Object& bg = kit::Fill(engine, right, name, {1, 0}, {x, 0}, {width, 50}, kValueBg);
        kit::Label(engine, bg, "Icon", {}, {0, 0}, {6, 5}, {124, 40}, kit::Fitted(22, {0.7f, 0.8f, 0.9f, 1}));
        kit::SetTextKey(bg.Find("Icon"), icon);
        return &kit::Label(engine, bg, "Value", {}, {0, 0}, {132, 5}, {width - 138, 40}, kit::Fitted(28));
    };
    gdp_ = valueBox("GDPBg", 0, 280, "GDP");
    // The money carries the month's balance beside it: "-12.3M(-1.23M/M)" at a readable size.
    money_ = valueBox("MoneyBg", -290, 380, "资金");
    // The money's pop-ups come out just below its box.
    engine::Object& moneyTool = kit::Node(engine, *right.Find("MoneyBg"), "MoneyTool", {0, 0}, {132, 52}, {242, 40});
    moneyTool.AddComponent<ui::MoneyTool>(context_);
    population_ = valueBox("PopulationBg", -680, 280, "人口");

    engine::Object& bottom = kit::Node(engine, root, "Bottom", {0, 1}, {0, 0}, {1920, 96});
    bottom.GetComponent<engine::ui::RectTransform>()->SetAnchors({0, 1}, {1, 1});
    bottom.GetComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 96});
    engine::Object& line = kit::Fill(engine, bottom, "BottomLine1", {0, 0}, {0, 0}, {1920, 96}, kBarColour);
    line.GetComponent<engine::ui::RectTransform>()->Stretch();
    // A press anywhere on the bottom bar stays off the map beneath it.
    line.SetTag(std::string(kNoMapClickTag));
    // The elements of the bottom line stand at fixed x positions worked from their neighbours:
    // pause begins at 256 and is 60 wide, so speed begins at 326 after a gap of 10. Widening one
    // means moving those to its right.
    date_ = &kit::Label(engine, line, "DateText", {}, {0, 0}, {16, 18}, {230, 60}, kit::Fitted(28));
    pause_ = &kit::FlatButton(engine, line, "PauseButton", {}, {0, 0}, {256, 18}, {60, 60},
                              kit::ColorData::UnselectColor, kit::Fitted(30));
    kit::SetText(pause_, "II");
    speed_ = &kit::FlatButton(engine, line, "SpeedButton", {}, {0, 0}, {326, 18}, {80, 60},
                              kit::ColorData::UnselectColor, kit::Fitted(28));
    cityName_ = &kit::FlatButton(engine, line, "CityNameButton", {}, {0, 0}, {420, 18}, {260, 60}, kValueBg,
                                 kit::Fitted(28));
    cityLevel_ = &kit::FlatButton(engine, line, "CityLevelButton", {}, {0, 0}, {690, 18}, {200, 60}, kValueBg,
                                  kit::Fitted(28));
    engine::Object& demand = kit::Fill(engine, line, "DemandLineGroup", {0, 0}, {910, 8}, {300, 80}, kValueBg);
    demand.AddComponent<engine::ui::Button>();
    // One track and one bar for each entry of AreaList, 28 apart: the first track is at 12, the
    // tenth at 12 + 28 * 9 = 264, inside the group's 300. The bar is anchored to the track's lower
    // edge and starts with height 0, so it grows upwards when RefreshUI sets its height.
    for (std::size_t i = 0; i < AreaList.size(); ++i) {
        engine::Object& kind = kit::Fill(engine, demand, std::string(AreaList[i]), {0, 0}, {12 + 28 * float(i), 6},
                                       {kDemandBarWidth, kDemandBarFullHeight}, kBarTrack);
        engine::Object& bar = kit::Fill(engine, kind, "ValueImg", {0, 1}, {0, 0}, {kDemandBarWidth, 0},
                                        DemandColour(i));
        bars_[i] = &bar;
        kit::Label(engine, demand, std::string(AreaList[i]) + "Label", {}, {0, 0}, {6 + 28 * float(i), 50}, {27, 30},
                   kit::Fitted(18, {0.8f, 0.85f, 0.9f, 1}));
        // The marks follow AreaList by index: three Res, three Com, one Man and three Office. A
        // kind added to or moved in AreaList needs the same change here, or the loop reads a wrong
        // mark or runs past the array.
        const char* marks[] = {"DemandBarRes", "DemandBarRes", "DemandBarRes", "DemandBarCom",   "DemandBarCom",
                               "DemandBarCom", "DemandBarMan", "DemandBarOffice", "DemandBarOffice", "DemandBarOffice"};
        kit::SetTextKey(demand.Find(std::string(AreaList[i]) + "Label"), marks[i]);
    }
    mayorScore_ = &kit::Label(engine, line, "MayorScoreText", {}, {0, 0}, {1230, 18}, {120, 60}, kit::Fitted(30));
    mayorScore_->AddComponent<engine::ui::Button>();
    // The label hangs on the root, not on the bar. Its offset of -110 from the bottom edge leaves
    // 14 above the bar's 96.
    pausedLabel_ = &kit::Label(engine, root, "GamePauseText", {}, {0.5f, 1}, {0, -110}, {400, 50},
                               kit::Fitted(30, kit::ColorData::TextYellow));
    kit::SetTextKey(pausedLabel_, "游戏暂停");

    // A press on the HUD is no map click; the keys that do the same press nothing.
    kit::OnClick(pause_, [this] {
        MarkPressOffMap(context_, Owner().Host());
        PauseGame();
    });
    kit::OnClick(speed_, [this] {
        MarkPressOffMap(context_, Owner().Host());
        AddGameSpeed();
    });
    root.AddComponent<HudButtons>(context_);
}

// Without an open city the HUD keeps what it last showed. The texts are composed in one go from
// the city and the current language, so a change of language shows at the next refresh.
void UIClass::RefreshUI() {
    const economy::EconomyCity* opened = context_.Find<economy::EconomyCity>();
    if (!opened || !opened->city) return;
    const state::GameData& city = *opened->city;
    const localisation::TextContext texts = localisation::LanguageOf(context_).Current();
    shown_ = ComposeHudTexts(city, texts);
    kit::SetText(money_, shown_.money);
    kit::SetText(gdp_, shown_.gdp);
    kit::SetText(population_, shown_.population);
    kit::SetText(cityLevel_, shown_.cityLevel);
    kit::SetText(date_, shown_.date);
    for (std::size_t i = 0; i < AreaList.size(); ++i) {
        // The height is also kept for BarHeight. The size is set on both axes at once, hence the
        // unchanged width.
        barHeights_[i] = DemandBarHeight(DemandOf(city, AreaList[i]));
        bars_[i]->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({kDemandBarWidth, barHeights_[i]});
    }
    kit::SetText(mayorScore_, shown_.mayorScore);
    kit::SetTextColour(mayorScore_, ScoreColourOf(shown_.mayorScoreColour));
    // Comes after the texts are composed, since it writes the speed from shown_.
    ChangeButtonColor();
}

// One of the two buttons is lit at a time: pause while the clock is held, speed while it runs.
// Called through its hook alone, it writes the speed text of the last refresh.
void UIClass::ChangeButtonColor() {
    const economy::EconomyCity* opened = context_.Find<economy::EconomyCity>();
    if (!opened || !opened->city) return;
    const state::GameData& city = *opened->city;
    kit::SetColour(pause_, city.GamePause ? kit::ColorData::SelectColor : kit::ColorData::UnselectColor);
    kit::SetColour(speed_, city.GamePause ? kit::ColorData::UnselectColor : kit::ColorData::SelectColor);
    // The data views' row of group buttons stands where the label stands; the red edge still tells the clock is held.
    const LayerFatherNodeClass* layers = LayerFatherNodeClass::Of(context_);
    // A missing layer node counts as a panel that is not shown, so the label then follows the
    // pause alone.
    pausedLabel_->SetActive(city.GamePause && !(layers && layers->PanelShown()));
    if (opened->settings) startup::SettleMaxSpeed(context_.Get<startup::HudState>(), *opened->settings, context_.Get<startup::PlatformManager>());
    kit::SetText(speed_, shown_.speed);
}

// Writes nothing without an open city, so a reader of the dump must allow for "city" and "view"
// being absent. A city without map data reports a population of 0.
void UIClass::Describe(nlohmann::json& node) const {
    const economy::EconomyCity* opened = context_.Find<economy::EconomyCity>();
    if (!opened || !opened->city) return;
    // The city's own figures beside what the HUD shows, for scripted runs to compare.
    const state::GameData& city = *opened->city;
    const state::CityHashes hashes = state::HashesOf(city);
    node["city"] = {{"name", city.CityName.str()},
                    {"population", city.mapData ? city.mapData->Population : 0.0f},
                    {"money", city.Money},
                    {"date", city.Date},
                    {"speed", city.GameSpeed},
                    {"paused", city.GamePause},
                    {"difficulty", city.GameDifficulty},
                    {"hash", hashes.city},
                    {"playHash", hashes.play}};
    // What the map shows: darkened under a window, flat, with its grid lines, and where the camera is.
    const view::CityView* map = view::CityView::Of(context_);
    const engine::Camera* camera = Owner().Host().MainCamera();
    node["view"] = {{"dimmed", map && map->BlackMaskShown()},
                    {"flatMap", opened->settings && opened->settings->Is2DMap},
                    {"grid", city.ShowGrid}};
    // The camera is an array of x, y and orthographic size. Without a main camera the key is left
    // out.
    if (camera) {
        const engine::Vec2 at = camera->Owner().Position();
        node["view"]["camera"] = {at.x, at.y, camera->OrthographicSize()};
    }
}

// Takes ownership of the command, which must not be null and is destroyed on return. The refresh
// shows the result at once instead of at the next Update.
void UIClass::RunControl(std::unique_ptr<game::Command> command) {
    game::RunCommand(context_, *command);
    RefreshUI();
}

void UIClass::ShowCityName(std::string_view name) { kit::SetText(cityName_, name); }

void UIClass::SwitchGridBoard() {
    // The command runs before the hook, so the grid's display is called with the city already
    // changed.
    RunControl(game::SwitchGridCommand());
    ui::CallHook(context_.Get<startup::GameSceneHooks>().UIClass.DisplayGrid);
}

// Looks through the tiles in list order and stops at the first whose type is "Gov". It moves
// nothing itself: it leaves the position as the target in the camera's state, and without such a
// tile the target stays as it was.
void UIClass::MoveToGovLoacation() {
    const economy::EconomyCity* opened = context_.Find<economy::EconomyCity>();
    if (!opened || !opened->city || !opened->city->mapData) return;
    for (const auto& tile : *opened->city->mapData->TileDataList) {
        if (tile->BlockType != "Gov") continue;
        // The tile's object stands at the tile's position.
        context_.Get<view::CameraState>().TargetObj = engine::Vec2{tile->PosX, tile->PosY};
        return;
    }
}

void UIClass::PauseGame() { RunControl(startup::PauseCommand()); }
// The flag gives the direction: true for faster, false for slower.
void UIClass::AddGameSpeed() { RunControl(startup::HudSpeedCommand(context_, true)); }
void UIClass::MinusGameSpeed() { RunControl(startup::HudSpeedCommand(context_, false)); }

}  // namespace veltrane::windows
