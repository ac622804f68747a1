#pragma once

#include "engine/engine.h"
#include "engine/object.h"
#include "windows/zone_page_model.h"

#include <functional>
#include <string>
#include <string_view>

namespace veltrane::windows {

// What the zone page's buttons run; the window binds them to its commands.
struct ZonePageActions {
    std::function<void(engine::Object* button, std::function<void()> action)> bind;
    std::function<void()> upgrade;
    std::function<void()> adjustLimit;
    std::function<void()> autoLevelUp;
    std::function<void()> remove;
};

// Draws the zone page under `content`: the lines "Guihua", "Level", "LevelMAX", "Now", "Limit"
// and "Cost" with their names in the player's language, and "ButtonGroup" with "Upgrade",
// "AdjustLimit" and "Delete", each only where the page shows it; a zone also has the switch
// "AutoLevelUpToggle" of its own wealth rise.
void DrawZonePage(engine::Engine& engine, engine::Object& content, float width, const ZonePageView& view,
                  const std::function<std::string(std::string_view key)>& translate, const ZonePageActions& actions);

}  // namespace veltrane::windows
