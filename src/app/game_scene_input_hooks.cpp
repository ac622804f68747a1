/*
 * Connects the game scene's input actions to the window tool and gives many of the remaining ones
 * a trace line. Window hooks are assigned outright, replacing what was there, whereas the trace
 * fallbacks go only into hooks that are still empty. Real handlers for those actions must
 * therefore be installed before this runs, or must overwrite the fallback later. The lambdas keep
 * context by reference, so it must outlive the hooks.
 */
#include "game_scene_input_hooks.h"

#include "engine/object.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "simulation/pause_game.h"
#include "startup/game_scene_input.h"
#include "state/game_data.h"
#include "state/tile_data.h"
#include "ui/small_behaviours.h"
#include "ui/window_tool.h"

namespace veltrane::app {

namespace {

using Trace = std::function<void(const std::string&)>;

// Leaves a hook that already has a handler alone, and without a trace an empty hook stays empty,
// so its caller must allow for that. The lambda copies trace and name because it outlives this
// call.
void Traced(std::function<void()>& hook, const Trace& trace, std::string name) {
    if (hook || !trace) return;
    hook = [trace, name] { trace("input: " + name); };
}

// The argument follows the name after a space: name "A" called with "b" traces "input: A b".
void Traced(std::function<void(std::string_view)>& hook, const Trace& trace, std::string name) {
    if (hook || !trace) return;
    hook = [trace, name](std::string_view arg) { trace("input: " + name + " " + std::string(arg)); };
}

// Only the tile's ID is traced, so a tile with ID 7 ends the line with " 7".
void Traced(std::function<void(const state::TileData&)>& hook, const Trace& trace, std::string name) {
    if (hook || !trace) return;
    hook = [trace, name](const state::TileData& tile) { trace("input: " + name + " " + std::to_string(tile.ID)); };
}

}  // namespace

void FillGameSceneInputHooks(game::GameContext& context, const Trace& trace) {
    startup::GameSceneInputHooks& hooks = context.Get<startup::GameSceneInputHooks>();
    // The speed and pause keys are the HUD's controls, which run them as commands.
    Traced(hooks.AddGameSpeed, trace, "AddGameSpeed");
    Traced(hooks.MinusGameSpeed, trace, "MinusGameSpeed");
    Traced(hooks.PauseGame, trace, "PauseGame");
    // The map view redraws the tiles; the trace says which way the flat map went.
    if (trace) {
        // The earlier handler is copied into the capture before the assignment replaces it, so the
        // wrapper can still call it. Is2DMap is read at each call and so shows the setting at that
        // moment.
        hooks.RedrawAllTiles = [&context, trace, redraw = hooks.RedrawAllTiles] {
            trace(std::string("input: Is2DMap ") + (game::SettingsOf(context).Is2DMap ? "on" : "off"));
            if (redraw) redraw();
        };
    }
    // The windows that exist open and close; the others are only traced.
    hooks.OpenWindow = [&context, trace](std::string_view name) {
        // Existence is tested at each call, not when the hook is filled, so the answer follows the
        // context's current state.
        if (ui::WindowTool::Exists(context, name)) {
            ui::WindowTool::OpenWindow(context, name);
        } else if (trace) {
            trace("input: OpenWindow " + std::string(name));
        }
    };
    hooks.CloseWindow = [&context](std::string_view name) { ui::WindowTool::CloseWindow(context, name); };
    hooks.IsTyping = [&context] { return ui::GlobalInputFocus::IsTyping(context); };
    hooks.IsWindowShown = [&context](std::string_view name) { return ui::WindowTool::IsOpen(context, name); };
    // True only for the top window, whereas IsWindowShown asks whether the named window is open.
    // With no top window it is false for every name.
    hooks.IsCurrentPage = [&context](std::string_view name) {
        const engine::Object* top = ui::WindowTool::Top(context);
        return top && top->Name() == name;
    };
    // Traced before the back action runs, so the line comes ahead of whatever that action logs.
    hooks.BackAction = [&context, trace](bool fromEscape) {
        if (trace) trace(std::string("input: BackAction") + (fromEscape ? " escape" : ""));
        ui::WindowTool::backButtonStatic(context, true, fromEscape);
    };
    Traced(hooks.SwitchGridBoard, trace, "SwitchGridBoard");
    Traced(hooks.SwitchCityView, trace, "SwitchCityView");
    Traced(hooks.MoveToGovLocation, trace, "MoveToGovLocation");
    Traced(hooks.PeopleSayConfirm, trace, "PeopleSayConfirm");
    Traced(hooks.AlertConfirm, trace, "AlertConfirm");
    Traced(hooks.SwitchDisplayLayerInfo, trace, "SwitchDisplayLayerInfo");
    Traced(hooks.OpenMayorScoreLayer, trace, "OpenMayorScoreLayer");
    Traced(hooks.MoveTile, trace, "MoveTile");
    Traced(hooks.RebuildTile, trace, "RebuildTile");
    Traced(hooks.DestoryTile, trace, "DestoryTile");
    Traced(hooks.ClickConfirmGuihua, trace, "ClickConfirmGuihua");
    Traced(hooks.SetMoveTarget, trace, "SetMoveTarget");
    Traced(hooks.SelectRangeTile, trace, "SelectRangeTile");
    Traced(hooks.ActiveBluePrint, trace, "ActiveBluePrint");
    Traced(hooks.CtrlDensityUp, trace, "CtrlDensityUp");
    Traced(hooks.ShowGridWindow, trace, "ShowGridWindow");
}

}  // namespace veltrane::app
