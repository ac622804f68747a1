#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/weak_ref.h"
#include "game/game_context.h"

#include <cstdint>
#include <string>

namespace veltrane::engine {
class Engine;
class Object;
}  // namespace veltrane::engine

namespace veltrane::windows {

// WatchModeFatherNodeClass's statics: the clean view is open, and it runs as the time machine.
struct WatchModeState {
    bool isInThisPage = false;
    bool IsTimeMachine = false;
};

// The clean view of the city ("CleanModeFatherNode"): the HUD hidden, the city running, no
// alert icons; as the time machine it replays the city's snapshots on the map's snapshot canvas,
// one at a time, stepped with two arrows, the present recorded on entry and dropped on leaving.
class WatchModeFatherNodeClass final : public engine::Component {
public:
    explicit WatchModeFatherNodeClass(game::GameContext& context) : context_(context) {}

    static constexpr int kFadeSteps = 125;
    static constexpr double kFadeStepSeconds = 0.01;
    static constexpr double kFadeHoldSeconds = 0.1;

    engine::WeakRef<engine::Object> Select;
    engine::WeakRef<engine::Object> LeftArrow;
    engine::WeakRef<engine::Object> RightArrow;
    engine::WeakRef<engine::Object> DataText;
    engine::WeakRef<engine::Object> TransBg;
    engine::WeakRef<engine::Object> TransText;
    engine::WeakRef<engine::Object> TransText2;
    engine::WeakRef<engine::Object> TimeMachineMask;
    int32_t DataIndex = 0;

    void ClickLeftArrow();
    void ClickRightArrow();
    void ShowMap(int32_t index);
    void ShowArrow();
    void Describe(nlohmann::json& node) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Opening();
    void ShowCanvas(bool shown);
    int32_t LastKey() const;

    game::GameContext& context_;
    // The present was recorded by this opening, so leaving takes it away again: from that city,
    // under that key, and only while it is still its last.
    bool recorded_ = false;
    const void* recordedCity_ = nullptr;
    int32_t recordedKey_ = -1;
};

// Builds the clean view under the canvas, its two HUD buttons (the watch mode; the time machine
// from city level 2), wires them to the interface roots of `roots` and the view's flags to the
// clock, the keys, the camera and the alert icons.
void BuildWatchMode(engine::Engine& engine, game::GameContext& context, engine::Object& canvas, engine::Object& hud,
                    engine::Object& roots);

}  // namespace veltrane::windows
