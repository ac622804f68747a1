#pragma once

#include "economy/city_level_up.h"
#include "game/game_context.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The city's climb through its levels as the city-level window and the award window draw it: the
// next level's requirements, what a level brings, and what the level-up says and shows.
namespace veltrane::windows {

// The level from which the time machine can be opened.
inline constexpr int32_t kTimeMachineUnlockLevel = 2;

// What the city-level window keeps while it exists: whether the secretary has asked for the
// submission (once, at level 0).
struct CityLevelWindowState {
    bool HasSaySubmit = false;
};

struct CityLevelView {
    bool atLastLevel = false;
    std::string nowLevelName;
    std::string nextLevelName;
    std::vector<economy::RequirementLine> lines;
    bool upgradeEnabled = false;
    // Shown at the last level: "已达到最高级别" and the level's name on the next line.
    std::string levelMaxText;
};

// The window's refresh (its half-second pass): the lines and the button; when every requirement
// is met at level 0 the secretary asks, once, for the submission.
CityLevelView RefreshCityLevelWindow(game::GameContext& context, CityLevelWindowState& window);

// One line of the award window: an icon of the interface or a building's picture, and its text.
struct AwardLine {
    std::string icon;     // an icon's name, "" when the line shows a picture
    std::string picture;  // "Building/PowerStation", "People/Officer1"; "" for an icon
    std::string text;     // translated
};

// The award window: a preview of the next level (isNextLevel, with its close button) or the
// rewards of the level just reached (with its header and confirm button).
struct AwardListView {
    int32_t level = 0;
    bool isNextLevel = true;
    bool showCloseButton = true;
    bool showHeader = false;
    bool showConfirmButton = false;
    std::vector<AwardLine> lines;
};
AwardListView AwardList(game::GameContext& context, bool isNextLevel);

// The level-up's lines, animation and time machine snapshot, into the economy's hooks.
void FillLevelUpHooks(game::GameContext& context);

}  // namespace veltrane::windows
