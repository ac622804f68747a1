#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"

#include <string>
#include <utility>

namespace veltrane::windows {

// The city-hall window's copy of the HUD's city-level mark (GovOfficeWindowClass): the mark at
// `markPath` below its owner ("Bg/Content/CityLevel/Gantanhao" in the window), hidden when made and
// shown every frame exactly while the HUD's mark is. The mark is looked up each frame, since a
// page may make and drop it with its lines.
class GovOfficeWindowClass final : public engine::Component {
public:
    explicit GovOfficeWindowClass(game::GameContext& context, std::string markPath = "Bg/Content/CityLevel/Gantanhao")
        : context_(context), markPath_(std::move(markPath)) {}

protected:
    void Awake() override;
    void Update() override;

private:
    game::GameContext& context_;
    std::string markPath_;
};

}  // namespace veltrane::windows
