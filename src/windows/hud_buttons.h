#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/game_context.h"
#include "kit/window_ids.h"

#include <array>
#include <string_view>

namespace veltrane::windows {

// A HUD button that opens one of the main windows on the window stack.
struct HudWindowButton {
    std::string_view name;    // the button's object
    std::string_view window;  // the window it opens
    std::string_view label;   // its text key
};

// The quick button's drop-down (QuickPage), top to bottom; it hides whenever one of its windows
// opens. The competitions are open to every city, so their grid is always a click away here.
inline constexpr std::array<HudWindowButton, 6> kQuickPageButtons{{
    {"CityBalanceButton", kit::kCityBalanceWindow, "城市收支"},
    {"ResearchButton", kit::kResearchWindow, "研究"},
    {"RangeButton", kit::kRangeWindow, "专区"},
    {"ReportButton", kit::kReportWindow, "城市报告"},
    {"AchieveButton", kit::kAchieveWindow, "成就"},
    {"RaceButton", kit::kSelectRaceWindow, "评选"},
}};

// The bottom line's window buttons, right to left from its right edge; a holder named like
// "GlobalData" carries its button as the child "Button". The quick button has no window of its
// own: it opens its drop-down. The settings button opens the game's menu, which leads on to the
// settings among other things, so it is named for the menu.
inline constexpr std::array<HudWindowButton, 5> kBottomLineButtons{{
    {"SettingButton", kit::kSettingWindow, "菜单"},
    {"QuickButton", "", "更多"},
    {"DemandButton", kit::kDemandWindow, "需求"},
    {"GlobalData", kit::kGlobalDataWindow, "全局数据"},
    {"AreaRangeButton", kit::kAreaRangeWindow, "区域范围"},
}};

// The HUD's buttons that open the main windows, built under the bottom line (the developer button
// under "Bottom"), and their actions. A button is shown only while its window exists in the scene
// (the developer button also only in developer mode, the settings button only on desktop), so the
// player never meets a button that does nothing; the city name, the demand bars and the mayor
// score stay shown and act when their window or data view exists.
class HudButtons final : public engine::Component {
public:
    explicit HudButtons(game::GameContext& context) : context_(context) {}

    // The window on the back stack; a window of the drop-down hides the drop-down.
    void OpenMainWindow(std::string_view window);
    // The city-name button: the naming window for the kind of name.
    void OpenRenameWindow(std::string_view RenameType);
    // Shows or hides the area-range window directly, without the back stack.
    void OpenAreaRangeWindow();
    void SwitchQuickPage();
    // The mayor score: its data view.
    void OpenMayorScoreLayer();

protected:
    void Awake() override;
    void Update() override;

private:
    void Build();
    // Shows the buttons whose windows exist and lines them up without gaps.
    void Settle();
    // The press on the HUD must not land on the map beneath it.
    void Pressed();

    game::GameContext& context_;
    engine::Object* line_ = nullptr;
    engine::Object* quickPage_ = nullptr;
    engine::Object* debugButton_ = nullptr;
    std::array<engine::Object*, kBottomLineButtons.size()> lineButtons_{};
    std::array<engine::Object*, kQuickPageButtons.size()> quickButtons_{};
    std::array<bool, kQuickPageButtons.size()> quickWindowsOpen_{};
};

}  // namespace veltrane::windows
