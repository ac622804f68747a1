#pragma once

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::app {

// What the scenes ask of each other through the context: the loading screen's title, and the
// windows of every scene.
void FillSceneHooks(game::GameContext& context);

}  // namespace veltrane::app
