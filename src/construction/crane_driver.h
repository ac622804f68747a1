#pragma once

#include "engine/component.h"
#include "state/game_context.h"

namespace veltrane::construction {

// Moves the cranes of the game scene's city one frame at a time, once the scene is built (the
// frame's scaled seconds; the cranes stand still while the day clock does).
class CraneDriver final : public engine::Component {
public:
    explicit CraneDriver(state::GameContext& context) : context_(context) {}

protected:
    void Update() override;

private:
    state::GameContext& context_;
};

}  // namespace veltrane::construction
