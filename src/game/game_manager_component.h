#pragma once

#include "engine/component.h"

namespace veltrane::game {

// The game manager's place in a scene: its creation sets the save paths and, in the first scene,
// reads the settings; while enabled it hears when the application is paused. It reaches the game
// manager and the application through the game context of its scene.
class GameManagerComponent final : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // For a quit button.
    void QuitGmae();

private:
    int pauseListener_ = 0;
};

}  // namespace veltrane::game
