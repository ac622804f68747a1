#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"

namespace veltrane::windows {

// The city-hall window's copy of the HUD's city-level mark (GovOfficeWindowClass): its own
// "Bg/Content/CityLevel/Gantanhao", hidden when made and shown every frame exactly while the
// HUD's mark is.
class GovOfficeWindowClass final : public engine::Component {
public:
    explicit GovOfficeWindowClass(game::GameContext& context) : context_(context) {}

    engine::Object* Gantanhao = nullptr;

protected:
    void Awake() override;
    void Update() override;

private:
    game::GameContext& context_;
};

}  // namespace veltrane::windows
