#pragma once

namespace veltrane::state {
class GameContext;
}

namespace veltrane::app {

// What the scenes ask of each other through the context: the loading screen's title, and the
// windows of every scene.
void FillSceneHooks(state::GameContext& context);

}  // namespace veltrane::app
