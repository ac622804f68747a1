#pragma once

namespace veltrane::engine {
class Engine;
}

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::windows {

// What a game run fills once, before its first scene: the loading screen's title, the tutorial
// map, and the windows of every scene.
void InstallRunHooks(game::GameContext& context);

// The game scene as the game assembles it: the map view, the city's build, the interface, the
// HUD and the game's windows, with the window framework's hooks wired. The hooks the running game
// needs are listed as required, so the build stops with the name of one left unset.
void AssembleGameScene(engine::Engine& engine, game::GameContext& context);

}  // namespace veltrane::windows
