#pragma once

#include <array>
#include <functional>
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
class DayClockHolds {
public:
    using Flag = std::function<bool()>;

    // Adds the flag, or replaces the one of that name.
    void Set(std::string name, Flag holding);
    void Remove(std::string_view name);
    // The name of the first flag that holds now, in the order they were added.
    std::optional<std::string_view> Holding() const;

private:
    std::vector<std::pair<std::string, Flag>> flags_;
};

}  // namespace veltrane::simulation
