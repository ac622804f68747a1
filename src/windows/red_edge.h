#pragma once

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::game {
class GameContext;
}

namespace veltrane::windows {

// The clock's red screen edge (DateManager.RedEdge): a thin red frame round the screen while the
// day clock is held or a demolish-all runs, under the windows, over the HUD; and the developer's
// day-pause switch handed to the clock.
void BuildRedEdge(engine::Engine& engine, game::GameContext& context, engine::Object& canvas);

}  // namespace veltrane::windows
