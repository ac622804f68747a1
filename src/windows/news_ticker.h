#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"

// The news ticker of the HUD: the city's news texts, one at a time, scrolled across a strip.
namespace veltrane::windows {

class CityReportV2Class final : public engine::Component {
public:
    // Units a second the text moves; where it starts, right of the strip's visible part.
    static constexpr float kSpeed = 125;
    static constexpr float kStartX = 15;
    // The text has gone once its right end is this far left of where it started.
    static constexpr float kEndX = -785;

    // The close button: the text under way stops and goes.
    void ClickCloseButton() { IsCloseButtonClick = true; }

protected:
    void OnEnable() override { StartRoutine(MyUpdate()); }

private:
    engine::Routine MyUpdate();

    bool IsCloseButtonClick = false;
};

// The strip under the HUD's top bar, hidden until a text comes.
void BuildNewsTicker(engine::Engine& engine, engine::Object& hud);

}  // namespace veltrane::windows
