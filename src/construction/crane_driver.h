#pragma once

#include "engine/component.h"
#include "game/game_context.h"

namespace veltrane::construction {

// Moves the cranes of the game scene's city one frame at a time, once the scene is built (the
// frame's scaled seconds; the cranes stand still while the day clock does).
class CraneDriver final : public engine::Component {
public:
    explicit CraneDriver(game::GameContext& context) : context_(context) {}

protected:
    void Update() override;

private:
    game::GameContext& context_;
};

}  // namespace veltrane::construction
