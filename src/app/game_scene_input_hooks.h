#pragma once

#include <functional>
#include <string>

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::app {

// The game scene's input loop reaches the city through these until the HUD takes them: the game
// speed and the pause act on the running city. Each action no window takes yet is traced through
// `trace` when given.
void FillGameSceneInputHooks(game::GameContext& context, const std::function<void(const std::string&)>& trace);

}  // namespace veltrane::app
