#pragma once

#include "engine/component.h"
#include "game/game_context.h"

namespace veltrane::simulation {

// The tourism run of the game scene: once the city is built, every frame matches tourists with
// hotels (GuanguangManager), whatever the day clock does and whether or not the game is paused.
// It stands still while a maintainers' run is at its limit.
class TourismRun final : public engine::Component {
public:
    explicit TourismRun(game::GameContext& context) : context_(context) {}

protected:
    void Update() override;

private:
    game::GameContext& context_;
};

}  // namespace veltrane::simulation
