#pragma once

#include "construction/worksite.h"
#include "state/tile_data.h"

#include <optional>
#include <string>

namespace veltrane::windows {

// The zone page of a built tile (GuihuaPageClass), as shown each time it is shown: the tile's
// kind, and for a zone its density levels by name, its progress and its cap against its
// capacity; for another building a hundredth of its catalogue cost. The cap's own button waits
// for the slider window, which the game does not have yet.
struct ZonePageView {
    std::string name;
    bool zone = false;
    std::string level;
    std::string levelMax;
    std::string progress;
    std::string limit;
    bool remove = false;
    // The cost line: nothing keeps the line as it was (an empty tile, the city hall), "" hides it.
    std::optional<std::string> cost;
    // What the density raise will charge, beside its button; "" on a zone at the top density.
    std::string raisePrice;
    // The zone rises in wealth by itself (TileData.IsAutoWealthUp).
    bool autoLevelUp = false;
};
ZonePageView ZonePageOf(const construction::Worksite& site, const state::TileData& tile);

}  // namespace veltrane::windows
