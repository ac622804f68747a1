#pragma once

#include "construction/worksite.h"
#include "game/game_context.h"
#include "state/tile_data.h"

#include <string>

namespace veltrane::windows {

// How the slider window ("SliderWindow") opens: on the raise of a zone's maximum density, or on
// the cap of its growth. The opener sets it before opening.
struct SliderWindowState {
    // The raise goes one level at a time up to the top density.
    static constexpr int32_t InvestMaxLevel = 4;
    bool IsAdjustLimit = false;
    // The zone's base type the texts are chosen by.
    std::string BlockType = "Res";
};

// The window's texts and slider for a value asked: in density mode the slider stays at the
// level above the current one whatever is asked, so only a one-level raise is offered.
struct SliderView {
    std::string directions;
    std::string header;
    std::string densityLabel;
    std::string effectContent;
    std::string costLabel;
    float max = 0;
    float value = 0;
    bool clearTaskTip = false;
    bool valueButtons = false;
    bool nowButton = false;
    // The amount in use, where the "Now" button puts the slider.
    float inUse = 0;
};
SliderView SliderViewOf(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile,
                        const SliderWindowState& state, float asked);

}  // namespace veltrane::windows
