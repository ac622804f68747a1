/*
 * Turns the mouse, touch and key state of a frame into hook calls on the map view, the windows and
 * the tools. Update takes either the mouse or the touch path; both ask RayCastCheck whether the
 * interface leaves the pointer to the map. A click or tap that passes goes through ScreenToWorld
 * to ClickTileCheck, which finds the tile with TileUnderPoint and hands it to one receiver. Update
 * reads keys on the mouse path only, so no binding runs in a frame with a finger down.
 */
#include "startup/game_scene_input.h"

#include "construction/construction_state.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/input.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/game_services.h"
#include "game/scene_context.h"
#include "game/trace.h"
#include "kit/map_pointer.h"
#include "kit/window_ids.h"
#include "map/grid_geometry.h"
#include "map/map_hooks.h"
#include "startup/flat_map_switch.h"
#include "startup/platform_manager.h"
#include "state/game_scene_flags.h"

#include <array>
#include <cmath>
#include <string>

namespace veltrane::startup {
namespace {

using engine::Key;
using engine::MouseButton;
using map::CallHook;

// Beyond this distance from the nearest tile centre a point is off the map.
constexpr float kTileReach = 0.75f;

// A demolish-all run holds the keys and the back action until it ends; the run's own cursor says
// so, the same fact the day clock drives the run by.
bool DemolishAllRunning(game::GameContext& context) {
    // Find rather than Get, because a context without the construction state simply counts as no
    // run.
    const construction::ConstructionState* construction = context.Find<construction::ConstructionState>();
    return construction && construction->demolishAll.IsDestorying();
}

// Bindings act on release, so a key held over many frames fires once.
bool Released(const engine::InputState& input, std::initializer_list<Key> keys) {
    for (Key key : keys) {
        if (input.GetKeyUp(key)) return true;
    }
    return false;
}

}  // namespace

// Tests the cell the point falls in, its neighbours and the cells one step up and down in y, then
// keeps the nearest centre. A cell listed twice does no harm: the second time its distance and id
// are equal, which passes neither test.
TilePick TileUnderPoint(const state::MapData& map, engine::Vec2 world) {
    const map::Cell centre = map::PositionToXY(world.x, world.y);
    std::array<map::Cell, 9> candidates{};
    candidates[0] = centre;
    const auto around = map::AdjacentCells(centre);
    for (std::size_t i = 0; i < around.size(); ++i) candidates[i + 1] = around[i];
    candidates[7] = {centre.x, centre.y - 1};
    candidates[8] = {centre.x, centre.y + 1};
    TilePick pick;
    // Starting at the reach makes the limit exclusive: a centre exactly 0.75 away is not picked.
    float best = kTileReach;
    std::int32_t bestId = 0;
    for (const map::Cell cell : candidates) {
        const std::array<std::int32_t, 2> xy{cell.x, cell.y};
        const state::Ref<state::TileData> tile = map.ReturnTileByXY(xy);
        // The lookup must return the tile of the very cell asked for. One with other coordinates
        // is dropped, since the distance below is measured to the cell's centre and would not be
        // that tile's.
        if (!tile || tile->CorX != static_cast<float>(cell.x) || tile->CorY != static_cast<float>(cell.y)) continue;
        const engine::Vec2 at = map::TilePosition(cell);
        const float distance = std::hypot(world.x - at.x, world.y - at.y);
        // The id settles ties whatever the order of the candidates: with ids 12 and 7 both 0.4
        // away, 7 replaces 12 if it comes second and stays if it comes first. pick.found keeps the
        // placeholder bestId of 0 out of the comparison.
        if (distance < best || (pick.found && distance == best && tile->ID < bestId)) {
            best = distance;
            bestId = tile->ID;
            pick = {true, cell.x, cell.y};
        }
    }
    return pick;
}

game::GameContext& GameSceneInput::Context() const { return game::ContextOf(*this); }

// Presses, touches and the click cooldown are all timed on this clock, so whatever sets
// lastClickTime must use it too.
double GameSceneInput::Now() const { return Host().Clock().Time(); }

void GameSceneInput::Start() {
    // The stored click sensitivity holds from the start, not only after the slider moves.
    Context().Get<GameSceneInputState>().longPressDuration = game::SettingsOf(Context()).ClickSensitivity;
}

void GameSceneInput::Update() {
    game::GameContext& context = Context();
    const GameSceneInputHooks& hooks = context.Get<GameSceneInputHooks>();
    if (!context.Get<state::GameSceneFlags>().GameSceneInit) return;
    if (CallHook(hooks.IsInCityLevelUpAni) || CallHook(hooks.NewsPaperOpen)) return;
    const engine::InputState& input = Host().Input();
    const bool fingers = !input.Touches().empty();
    // With no finger down the map is opened again. RayCastCheck does nothing in that state, and
    // TouchFrame is entered only while canClickMap_ is true, so a touch that ended on a window
    // would otherwise lock out every later one.
    if (context.Get<PlatformManager>().IsMobile && !fingers) {
        canClickMap_ = true;
        CallHook(hooks.SetMapFlags, true, true, true);
    }
    if (!fingers) {
        MouseFrame();
    } else if (canClickMap_) {
        TouchFrame();
    }
}

void GameSceneInput::MouseFrame() {
    const engine::InputState& input = Host().Input();
    const GameSceneInputHooks& hooks = Context().Get<GameSceneInputHooks>();
    // Has to come first: the press and release handling below reads the canClickMap_ it sets.
    RayCastCheck(input.MousePosition());
    if (input.GetMouseButtonUp(MouseButton::Right)) {
        if (!AllowBack()) return;
        CallHook(hooks.BackAction, false);
    }
    keyboardCheck();
    // A press is the map's only where the interface leaves it to the map, and its release as well:
    // a release over a window ends the press without a click, so that no later release inherits it.
    if (input.GetMouseButtonDown(MouseButton::Left)) {
        isClick_ = canClickMap_;
        isLongPress_ = false;
        clickTime_ = Now();
    }
    if (!canClickMap_) {
        if (input.GetMouseButtonUp(MouseButton::Left)) isClick_ = isLongPress_ = false;
        return;
    }
    const GameSceneInputState& state = Context().Get<GameSceneInputState>();
    // A press held past the duration loses its click for good. With 0.25, a release after 0.2
    // clicks, while a button still down at 0.3 becomes a long press, whose release is only traced.
    if (input.GetMouseButton(MouseButton::Left) && Now() - clickTime_ > state.longPressDuration) {
        isClick_ = false;
        isLongPress_ = true;
        return;
    }
    if (input.GetMouseButtonUp(MouseButton::Left)) {
        // Still false when the press began over the interface, so dragging from a window onto the
        // map and letting go there clicks nothing.
        if (isClick_) {
            ClickTileCheck(ScreenToWorld(input.MousePosition()));
        } else if (isLongPress_) {
            game::Trace(Context(), "isLongPress");
        }
        isClick_ = false;
        isLongPress_ = false;
    }
}

void GameSceneInput::TouchFrame() {
    const engine::InputState& input = Host().Input();
    const std::vector<engine::Touch>& touches = input.Touches();
    RayCastCheck(touches.front().position);
    // With several fingers down no tap state changes, though the map flags have already followed
    // the first finger.
    if (touches.size() != 1) return;
    const engine::Touch& touch = touches.front();
    // Measured from where the touch began, not from the previous frame. In the Began frame itself
    // the value is stale and unused.
    const engine::Vec2 moved = touch.position - touchStartPos_;
    const float distance = std::hypot(moved.x, moved.y);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            touchStartPos_ = touch.position;
            touchStartTime_ = Now();
            isDragging_ = false;
            touchOnMap_ = canClickMap_;
            break;
        case engine::TouchPhase::Moved:
            // The mark lasts until the next Began, so a finger that strays 12 and returns to its
            // start does not tap. A distance of exactly 10, such as a move of (6, 8), is neither a
            // drag nor a tap.
            if (distance > kTapThresholdDistance) {
                isDragging_ = true;
                game::Trace(Context(), "Dragging with delta: " + std::to_string(moved.x) + ", " + std::to_string(moved.y));
            }
            break;
        case engine::TouchPhase::Ended:
            // Only a touch that began on the map taps it; one too short to be seen beginning is the
            // interface's.
            if (touchOnMap_ && canClickMap_ && Now() - touchStartTime_ < kTapThresholdTime &&
                distance < kTapThresholdDistance && !isDragging_) {
                OnTap(touch.position);
            }
            touchOnMap_ = false;
            break;
        default:
            break;
    }
}

void GameSceneInput::OnTap(engine::Vec2 screen) {
    game::Trace(Context(), "Tap detected at: " + std::to_string(screen.x) + ", " + std::to_string(screen.y));
    ClickTileCheck(ScreenToWorld(screen));
}

engine::Vec2 GameSceneInput::ScreenToWorld(engine::Vec2 screen) const {
    const engine::Camera* camera = Host().MainCamera();
    // Without a main camera the point passes through unchanged.
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void GameSceneInput::RayCastCheck(engine::Vec2 screen) {
    game::GameContext& context = Context();
    // On mobile without a finger there is no pointer to test, so the open flags set by Update
    // stand.
    if (context.Get<PlatformManager>().IsMobile && Host().Input().Touches().empty()) return;
    const kit::MapPointer through = kit::MapPointerAt(Host(), screen);
    // The click flag is also kept here to gate this class's own clicks; moving and scrolling
    // concern only the receiver of the hook.
    canClickMap_ = through.click;
    CallHook(context.Get<GameSceneInputHooks>().SetMapFlags, through.click, through.move, through.scroll);
}

bool GameSceneInput::AllowBack() const {
    game::GameContext& context = Context();
    const GameSceneInputHooks& hooks = context.Get<GameSceneInputHooks>();
    bool blocked = DemolishAllRunning(context);
    // The hooks share one signature, so pointers to them fit a single list. The calls stop at the
    // first that answers true, and none is made while a demolish-all run is on.
    for (const auto* window : {&hooks.InSelectRaceWindow, &hooks.InRaceLiveWindow, &hooks.LevelRewardPending,
                               &hooks.IsNewReport, &hooks.PeopleSayOpen, &hooks.BatchMoveOpen, &hooks.BatchDestoryOpen}) {
        blocked = blocked || CallHook(*window);
    }
    if (blocked) {
        game::Trace(context, "右键返回被禁止了");
        return false;
    }
    // Only the first naming of a city is held open; renaming one that already has a name can be
    // backed out of.
    if (!game::CityOf(context).HaveNameCity && CallHook(hooks.RenameOpen)) {
        game::Trace(context, "新城市命名中，右键返回被禁止了");
        return false;
    }
    return true;
}

void GameSceneInput::keyboardCheck() {
    game::GameContext& context = Context();
    const GameSceneInputHooks& hooks = context.Get<GameSceneInputHooks>();
    const engine::InputState& input = Host().Input();
    if (CallHook(hooks.IsTyping) || CallHook(hooks.IsNewReport) || DemolishAllRunning(context)) return;
    const bool speedKeys = Released(input, {Key::Space, Key::Plus, Key::Minus, Key::KeypadPlus, Key::KeypadMinus});
    // A speed key passes this gate but cannot bring another binding with it: the first three
    // branches of the chain below take all of these keys.
    if ((CallHook(hooks.RenameOpen) || CallHook(hooks.WatchModeOpen) || CallHook(hooks.IndustryOverviewOpen)) &&
        !speedKeys) {
        return;
    }
    const auto toggleWindow = [&hooks](std::string_view name) {
        // Only the current page is closed. A window that is shown but lies under another is opened
        // again instead.
        if (CallHook(hooks.IsCurrentPage, name)) {
            CallHook(hooks.CloseWindow, name);
        } else {
            CallHook(hooks.OpenWindow, name);
        }
    };
    // One chain, so at most one binding runs in a frame and the earlier branch wins: F and B
    // released together only toggle the balance window.
    if (Released(input, {Key::Plus, Key::KeypadPlus, Key::Equals})) {
        CallHook(hooks.AddGameSpeed);
    } else if (Released(input, {Key::Minus, Key::KeypadMinus})) {
        CallHook(hooks.MinusGameSpeed);
    } else if (input.GetKeyUp(Key::Space)) {
        // Space answers a dialogue first, then an alert, and pauses only when neither is up.
        if (CallHook(hooks.PeopleSayOpen)) {
            CallHook(hooks.PeopleSayConfirm);
        } else if (CallHook(hooks.AlertOpen)) {
            CallHook(hooks.AlertConfirm);
        } else {
            CallHook(hooks.PauseGame);
        }
    } else if (input.GetKeyUp(Key::F)) {
        toggleWindow(kit::kCityBalanceWindow);
    } else if (input.GetKeyUp(Key::B)) {
        CallHook(hooks.SwitchGridBoard);
    } else if (input.GetKeyUp(Key::I)) {
        CallHook(hooks.SwitchCityView);
    } else if (input.GetKeyUp(Key::L)) {
        CallHook(hooks.MoveToGovLocation);
    } else if (input.GetKeyUp(Key::J)) {
        CallHook(hooks.SwitchDisplayLayerInfo, std::string_view("LandPrice"));
    } else if (input.GetKeyUp(Key::M)) {
        CallHook(hooks.OpenMayorScoreLayer);
    } else if (input.GetKeyUp(Key::Q)) {
        if (CallHook(hooks.InfoPageCurrent)) CallHook(hooks.MoveTile);
    } else if (input.GetKeyUp(Key::E)) {
        if (CallHook(hooks.InfoPageCurrent)) CallHook(hooks.RebuildTile);
    } else if (input.GetKeyUp(Key::G)) {
        // G depends on the page: it demolishes the selected tile while the information page is
        // current, and opens a window otherwise.
        if (CallHook(hooks.InfoPageCurrent)) {
            CallHook(hooks.DestoryTile);
        } else {
            CallHook(hooks.OpenWindow, kit::kGDPWindow);
        }
    } else if (Released(input, {Key::Return, Key::KeypadEnter})) {
        if (CallHook(hooks.IsInGuihua)) CallHook(hooks.ClickConfirmGuihua);
    } else if (input.GetKeyUp(Key::R)) {
        CallHook(hooks.OpenWindow, kit::kResearchWindow);
    } else if (input.GetKeyUp(Key::Z)) {
        toggleWindow(kit::kRangeWindow);
    } else if (input.GetKeyUp(Key::C)) {
        toggleWindow(kit::kAchieveWindow);
    } else if (input.GetKeyUp(Key::T)) {
        CallHook(hooks.OpenWindow, kit::kTradeCenterWindow);
    } else if (input.GetKeyUp(Key::P)) {
        CallHook(hooks.OpenWindow, kit::kReportWindow);
    } else if (input.GetKeyUp(Key::X)) {
        Switch2DMap(context);
    } else if (input.GetKeyUp(Key::Escape)) {
        if (CallHook(hooks.IsWindowShown, kit::kSettingWindow)) {
            // A window opened from the menu (the settings, the saves) lies over it: Escape goes back
            // to the menu as the right button does, rather than closing the menu hidden beneath.
            if (CallHook(hooks.IsCurrentPage, kit::kSettingWindow)) {
                CallHook(hooks.CloseWindow, kit::kSettingWindow);
            } else {
                CallHook(hooks.BackAction, false);
            }
        } else if (!game::SettingsOf(context).ESCOnlySetting) {
            CallHook(hooks.BackAction, true);
        } else {
            CallHook(hooks.OpenWindow, kit::kSettingWindow);
        }
    } else if (input.GetKeyUp(Key::Backspace)) {
        // Backspace follows the same rule as the right mouse button.
        if (AllowBack()) CallHook(hooks.BackAction, false);
    } else if (input.GetKeyUp(Key::O)) {
        CallHook(hooks.OpenWindow, kit::kIndustryOverviewWindow);
    }
}

void GameSceneInput::ClickTileCheck(engine::Vec2 world) {
    game::GameContext& context = Context();
    const GameSceneInputHooks& hooks = context.Get<GameSceneInputHooks>();
    GameSceneInputState& state = context.Get<GameSceneInputState>();
    // lastClickTime starts at minus infinity, so the first click passes. With a cooldown of 0.5
    // and a last click at 10.0, a map click at 10.3 is dropped and one at 10.5 goes through.
    if (Now() - state.lastClickTime < state.clickCooldown) {
        game::Trace(Context(), "点击太快，忽略这次点击");
        return;
    }
    if (CallHook(hooks.TimeMachineOpen) || CallHook(hooks.BatchBuildOpen) || CallHook(hooks.BatchDestoryOpen) ||
        CallHook(hooks.BatchMoveOpen) || CallHook(hooks.QuickLevelUpOpen)) {
        return;
    }
    state::GameData& city = game::CityOf(context);
    if (!city.mapData) return;
    // One click, one tile: where two tiles' outlines overlap the nearer centre takes it.
    const TilePick pick = TileUnderPoint(*city.mapData, world);
    if (!pick.found) return;
    // Stored before any receiver is called, so each of them already finds the new cell in the
    // shared state.
    state.MouseInXY = {pick.x, pick.y};
    const state::Ref<state::TileData> tile = city.mapData->ReturnTileByXY(state.MouseInXY);
    if (!tile) return;
    game::Trace(Context(), "点击了" + std::to_string(tile->ID) + "地块");
    // Modes are tried in order: move, range selection, Ctrl, then the tile window. Each of the
    // first three returns, so its click never opens the window as well.
    if (CallHook(hooks.InMoveWindow)) {
        const state::TileData* source = CallHook(hooks.SelectedTile);
        const auto alert = [&context](std::string_view key) { context.Get<game::GameNotices>().Alert(key, ""); };
        // The first matching refusal is the only one shown. Without a source tile the first two
        // tests are skipped, and only a tile under construction is refused.
        if (source && source->ID == tile->ID) {
            alert("这是当前地块");
        } else if (source && source->TerrainType != tile->TerrainType) {
            alert("不能移动到不同地形的地块");
        } else if (tile->IsBuilding) {
            alert("不能移动到正在建造中的地块");
        } else {
            CallHook(hooks.SetMoveTarget, *tile);
        }
        return;
    }
    if (CallHook(hooks.InSelectRangeWindow)) {
        CallHook(hooks.SelectRangeTile, *tile);
        return;
    }
    const engine::InputState& input = Host().Input();
    // Reads whether Ctrl is held at the moment of the click; a blueprint tile is activated, any
    // other is sent to the density action.
    if (input.GetKey(Key::LeftControl) || input.GetKey(Key::RightControl)) {
        if (tile->IsBlueprint) {
            CallHook(hooks.ActiveBluePrint, *tile);
        } else {
            CallHook(hooks.CtrlDensityUp, *tile);
        }
        return;
    }
    CallHook(hooks.ShowGridWindow, *tile);
}

}  // namespace veltrane::startup
