#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "game/command.h"
#include "game/game_context.h"
#include "windows/hud_widgets.h"

namespace veltrane::windows {

class UIClass;
class GridWindowClass;
class EffectFliterWindowClass;

struct GameWindows {
    UIClass* hud = nullptr;
    GridWindowClass* gridWindow = nullptr;
    HudWidgets widgets;
    // Null without a window root to open it on.
    EffectFliterWindowClass* effectFilter = nullptr;
};

// The HUD and the selected-tile window of the game scene, under the interface's canvas. The
// construction tools close the tile window when they close every window, until the window
// stack takes that over.
GameWindows BuildGameWindows(engine::Engine& engine, game::GameContext& context, engine::Object& canvas);

// A refusal as the player meets it: the alert of its text in the player's language, or for a
// terrain or neighbour refusal the one-line notice. A silent refusal (no key) raises nothing.
void ReportRefusal(game::GameContext& context, const game::Refusal& refusal);

// The same in the game scene: the HUD under its interface canvas ("UICanvas", below the windows and
// the loading screen), the tile window among its windows, and the input loop's clicks on tiles,
// its speed, pause, grid and city-hall keys and its Enter on the build page given to them. Every
// command the game refuses then reaches the player through ReportRefusal, from the runner alone.
void InstallGameWindows(engine::Engine& engine, game::GameContext& context);

}  // namespace veltrane::windows
