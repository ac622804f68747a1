#pragma once

#include <optional>
#include <string>

namespace veltrane::windows {

// What the HUD's widgets keep for the running game scene.
struct HudWidgetsState {
    // The research the research item shows (RsearchingItemUIClass.researchingData). Cleared when a
    // research completes, so the item starts again with the next one: its icon, tooltip and 0 %.
    std::optional<std::string> researchingData;
    // The HUD's city-level mark (CityLevelStaticData.Gantanhao): every next-level requirement met.
    bool cityLevelMarkShown = false;
};

}  // namespace veltrane::windows
