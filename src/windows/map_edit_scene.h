#pragma once

namespace veltrane::engine {
class Engine;
}  // namespace veltrane::engine
namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::windows {

// The map editor's scene "MapEditScene": the map of the editor under its own camera, the editor's
// panel "MapEditWindow" (brushes, draw modes, facts, name, finish, abandon, clean) and the scene's
// manager, which makes the map (new, or a copy of the chosen player map) and opens the panel.
void BuildMapEditScene(engine::Engine& engine, game::GameContext& context);

}  // namespace veltrane::windows
