#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "game/game_context.h"

namespace veltrane::ui {

// The money pop-ups of the game scene (MoneyTool): once the scene is built, every 0.5 s the oldest
// amount waiting in MoneyState.WaitPushAnimationList shows as "+N" (AddMoney) or "-N" (MinusMoney)
// under this object and leaves the list, so a burst of payments shows as a short sequence.
class MoneyTool final : public engine::Component {
public:
    static constexpr double kSecondsApart = 0.5;

    explicit MoneyTool(game::GameContext& context) : context_(context) {}

protected:
    void Start() override;

private:
    engine::Routine MyUpdate();
    // The oldest amount's pop-up, made under this object.
    void ShowOldest();

    game::GameContext& context_;
};

// One pop-up: drifts down from where it was made, fades and removes itself.
class MoneyPopUp final : public engine::Component {
public:
    // Gone after a second, 80 units down: pop-ups made half a second apart stand clear of each other.
    static constexpr float kSeconds = 1.0f;
    static constexpr float kDrift = 80;

protected:
    void Start() override;

private:
    engine::Routine Drift();
};

}  // namespace veltrane::ui
