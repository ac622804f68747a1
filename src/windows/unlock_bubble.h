#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"

// The HUD's unlock notice: a bubble telling, once per city, that the time machine and the officer
// are there, never over an open window.
namespace veltrane::windows {

class BubbleAlertManager final : public engine::Component {
public:
    static constexpr double kShownSeconds = 3;
    static constexpr double kFadeSeconds = 1;
    bool IsAnimPlaying = false;

protected:
    void Awake() override { StartRoutine(Run()); }

private:
    engine::Routine Run();
    engine::Routine Fade();
    void SetAlpha(float alpha);
    float alpha_ = 0;
};

void BuildUnlockBubble(engine::Engine& engine, engine::Object& hud);

}  // namespace veltrane::windows
