#pragma once

#include "construction/worksite.h"
#include "engine/component.h"
#include "game/command.h"
#include "game/game_context.h"
#include "state/tile_data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltrane::windows {

// The facility window ("FacilitiesWindow", FacilitiesBuildWindowClass), opened over the tile
// window from its facilities page: the facilities the selected tile may take, the chosen one's
// description and price, and the confirm button. A facility added closes the window, and the tile
// window beneath shows it.
class FacilitiesBuildWindowClass final : public engine::Component {
public:
    // Runs the command as the tile window runs its own: nothing when it went through, else the
    // refusal's text.
    using Send = std::function<std::optional<std::string>(std::unique_ptr<game::Command>)>;
    FacilitiesBuildWindowClass(game::GameContext& context, Send send) : context_(context), send_(std::move(send)) {}

    void ClickComfirmButton();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Draw();
    void DrawCategories(const construction::Worksite& site, const state::TileData& tile);
    void ChooseCategory(const std::string& category);

    game::GameContext& context_;
    Send send_;
    // The chosen category (SelectFacilityTypeName), kept between openings, and the chosen facility,
    // the category's first each time the category is chosen.
    std::string category_;
    std::string chosen_;
};

}  // namespace veltrane::windows
