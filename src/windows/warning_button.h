#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/game_context.h"

#include <string>
#include <vector>

// The HUD's warning button (the last warning, redrawn four times a second) and the warning window
// with the whole list.
namespace veltrane::windows {

class WarnningButtonClass final : public engine::Component {
public:
    static constexpr double kPassSeconds = 0.25;
    // The warnings found again and the button drawn from them.
    void Pass();
    // The last warning's action: the camera to its tile, or its window.
    void ClickWarning();

protected:
    void OnEnable() override { StartRoutine(MyUpdate()); }

private:
    engine::Routine MyUpdate();
};

class WarnningWindowClass final : public engine::Component {
public:
    void Fill();

protected:
    void OnEnable() override { Fill(); }
};

// The button on the HUD and the window under the window root.
void BuildWarnings(engine::Engine& engine, game::GameContext& context, engine::Object& hud, engine::Object& windowRoot);

// The warnings of the last pass (the window lists what the button last found).
struct ShownWarnings {
    std::vector<std::string> keys;
    engine::WeakRef<engine::Object> button;
};

}  // namespace veltrane::windows
