#pragma once

#include "game/command.h"
#include "game/game_context.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrane::simulation {

// The windows whose flag holds the day clock while they are shown, by the names under which
// they set it. The time machine holds only while the watch mode is open and runs as time machine.
inline constexpr std::array<std::string_view, 11> kWindowHoldFlags{
    "SelectRaceWindowClass.InSelectRaceWindow",
    "SelectRangeWindowClass.InSelectRangeWindow",
    "RaceLiveWindowClass.InRaceLiveWindow",
    "CityLevelUpAniClass.IsInCityLevelUpAni",
    "ReportWindowClass.IsNewReport",
    "PeopleSayWindowClass.IsInThisWindow",
    "NewsPaperWindowClass.isInThisPage",
    "WatchModeFatherNodeClass.IsTimeMachine",
    "SettingWindowClass.IsInSettingWindow",
    "RenameWindowClass.IsCurrentPage",
    "TutorialWindow.IsInCurrentPage",
};

// The flags that hold the day clock besides the pause and a save being written. A window adds
// its flag once, under its name; the clock asks them all at every pass.
// The hold a command file puts on the day clock ("hold on").
struct CommandedHold {
    bool on = false;
};

class DayClockHolds {
public:
    using Flag = std::function<bool()>;

    // Adds the flag, or replaces the one of that name.
    void Set(std::string name, Flag holding);
    void Remove(std::string_view name);
    // The name of the first flag that holds now, in the order they were added.
    std::optional<std::string_view> Holding() const;
    // The day clock's pass says whether anything but the pause held it; `changed` hears each
    // change (the journal keeps it as a `hold` command).
    void Heard(bool held);
    bool HeardHeld() const { return held_; }
    std::function<void(bool)> changed;

private:
    std::vector<std::pair<std::string, Flag>> flags_;
    bool held_ = false;
};

// "hold on|off": the day clock held as the game's windows or a save being written held it in a
// journaled run. Only a run that plays command files installs the flag it sets.
std::unique_ptr<game::Command> ClockHoldCommand(bool on);
void HoldByCommands(game::GameContext& context);
void RegisterClockHoldVerbs(game::CommandVerbs& verbs);

}  // namespace veltrane::simulation
