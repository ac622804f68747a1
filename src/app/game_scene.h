#pragma once

#include "engine/engine.h"
#include "state/game_context.h"

#include <string_view>

namespace veltrane::app {

inline constexpr std::string_view kGameScene = "GameScene";

// Registers the game scene: the map view, then the scene's build, clock and passes.
void RegisterGameScene(engine::Engine& engine, state::GameContext& context);

}  // namespace veltrane::app
