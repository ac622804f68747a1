#pragma once

#include "engine/math.h"
#include "game/command.h"
#include "game/game_context.h"
#include "state/game_data.h"
#include "state/system_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The city's climb through its levels: what the next level asks, what a level brings, and the
// level-up itself. The city-level window and the award window draw these as they are.
namespace veltrane::windows {

// The level from which the time machine can be opened.
inline constexpr int32_t kTimeMachineUnlockLevel = 2;

// The text keys the climb refuses with.
inline constexpr std::string_view kRequirementUnmet = "{Requirement}尚未达到{Need}";
inline constexpr std::string_view kLevelMax = "已达到最高级别";

// One requirement of the next level as its line shows it.
struct RequirementLine {
    std::string key;   // "Population", "MayorScore", "MaxLandPrice", "GDP" ...
    std::string icon;  // the icon's name
    std::string name;  // translated
    float progress = 0;
    float need = 0;
    bool met = false;
    // "progress/need" in short numbers, then the mark "(✓)" in green or "(X)" in red.
    std::string figures;
    std::string mark;
    engine::Color markColour;
};

// What the city-level window keeps while it exists: whether the secretary has asked for the
// submission (once, at level 0).
struct CityLevelWindowState {
    bool HasSaySubmit = false;
};

struct CityLevelView {
    bool atLastLevel = false;
    std::string nowLevelName;
    std::string nextLevelName;
    std::vector<RequirementLine> lines;
    bool upgradeEnabled = false;
    // Shown at the last level: "已达到最高级别" and the level's name on the next line.
    std::string levelMaxText;
};

// The requirement lines of the next level, in the level record's order.
std::vector<RequirementLine> NextLevelRequirements(game::GameContext& context);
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

// Records the city's map as passed (from level 9) in the settings' pass-map lists under the
// difficulty; an entry already there keeps its date. True when anything was added.
bool RecordPassLevel(const state::GameData& city, state::SystemData& settings);
// The same, writing the settings file when anything was added.
void RecordPassLevel(game::GameContext& context);

// The upgrade button: refused at the last level and while a requirement of the next level is
// unmet (with that requirement's name and need). It takes the time machine's snapshot through
// construction's RecordTimeMachine hook, which the game scene requires.
class LevelUpCommand final : public game::Command {
public:
    std::string Describe() const override { return "level-up"; }
    game::CommandQuote Check(game::GameContext& context) const override;
    void Execute(game::GameContext& context) override;
};

// The command-file verb: level-up
void RegisterCityLevelVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::windows
