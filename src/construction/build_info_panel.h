#pragma once

#include "state/tile_data.h"

#include <optional>
#include <string>
#include <string_view>

namespace veltrane::construction {

class Worksite;

// What the build info panel beside the tile window says (GuihuaInfoClass): for a type about to
// be placed, the land-price warning; for the selected tile, its task or else why it does not grow.
struct BuildInfoPanel {
    // "地价不足,建设{BlockType}需要地价不小于{LandPrice}" filled, when the tile's land price is below
    // what the type needs at density 1; nothing at an equal price.
    static std::optional<std::string> PlanningWarning(const Worksite& site, const state::TileData& tile, std::string_view type);

    struct TileNote {
        std::string text;
        // A task's note shows its deadline, and, unless it is a reminder, the button that gives it up.
        bool isTask = false;
        bool canGiveUp = false;
        float daysLeft = 0;
        // A hint stands on a red panel; the waiting mark goes with the reach hint alone.
        bool waitingIcon = false;
    };
    // The tile's note, or nothing when the panel has nothing to say.
    static std::optional<TileNote> TileText(const Worksite& site, const state::TileData& tile);
};

}  // namespace veltrane::construction
