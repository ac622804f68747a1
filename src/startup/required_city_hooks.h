#pragma once

namespace veltrane::state {
class RequiredHooks;
}  // namespace veltrane::state

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::startup {

// The hooks every built city needs, headless or not: what the clock and the land price ask of the
// economy and the construction tools (the month's balance, research, trade, tasks, the
// demolish-all run). Listed into the context's required hooks by every game-scene build.
void RequireCityHooks(game::GameContext& context);

}  // namespace veltrane::startup
