#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"

namespace veltrane::windows {

// The notice asking the player not to quit (NoQuitGameClass), lit from the start of a save to its
// end and dark for the save's screenshot. Only its pictures switch: the notice object stays active
// so the HUD's layout never moves.
class NoQuitGameClass final : public engine::Component {
public:
    explicit NoQuitGameClass(game::GameContext& context) : context_(context) {}

    engine::Object* NoQuitGame = nullptr;

    void SetQuitGameActive() { Light(true); }
    void SetQuitGameUnActive() { Light(false); }
    bool Lit() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Light(bool on);

    game::GameContext& context_;
};

}  // namespace veltrane::windows
