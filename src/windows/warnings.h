#pragma once

#include "engine/math.h"
#include "game/game_context.h"
#include "state/game_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What needs the mayor's attention, as the HUD's warning button and the warning window show it.
namespace veltrane::windows {

// A product's surplus as a share of what is produced, capped at 100; 0 when nothing is produced.
float ResourceRate(float produced, float demanded);
// The months the money lasts at the month's balance, ceil(money / |balance|); a huge number
// without a deficit.
int64_t MonthsLeft(const state::GameData& city);

// The keys of the warnings that hold for the city now, in the order the rules test them:
// ResearchIdle, HaveFullSchool, FiscalShortfall, LackOfEletric, LackOfWater, WaterPollution,
// Bankrupt, LackOfTradeCapacity, BuildTradeCenter, NoCityHall.
std::vector<std::string> WarningKeys(const state::GameData& city);

// The button's pass: the warnings rebuilt into the running list, and the secretary's lines of a
// fiscal shortfall and of bankruptcy queued the first time each appears in the city.
const std::vector<std::string>& RebuildWarnings(game::GameContext& context);

// The warnings of the running city, as the last pass found them.
struct WarningsState {
    std::vector<std::string> WarningsList;
};

struct WarningLine {
    std::string key;
    bool red = false;           // a red warning; blue otherwise
    std::string icon;           // "InfoRed", "InfoBlue"
    engine::Color colour;       // the text's colour
    std::string text;           // translated and filled
};

// A warning as it reads: its key's text, the months filled in for a fiscal shortfall.
WarningLine DetailOf(game::GameContext& context, std::string_view key);

// The button: the last warning, or the white icon and no text when there is none.
struct WarningButtonView {
    std::string icon = "InfoWhite";
    std::optional<WarningLine> shown;
};
WarningButtonView WarningButton(game::GameContext& context, const std::vector<std::string>& warnings);

// The window's lines: every warning in order, or one sky-blue line saying there is nothing.
std::vector<WarningLine> WarningWindowLines(game::GameContext& context, const std::vector<std::string>& warnings);

// What a click on the button's warning leads to: the camera to a tile, or a window.
struct WarningClick {
    std::optional<int32_t> focusTile;
    std::string openWindow;
};
WarningClick ClickWarning(const state::GameData& city, const std::vector<std::string>& warnings);

// The unlock notice's pass (BubbleAlertManager) once no window is open: the text of the next
// unlock the city has not been told of, the time machine before the officer, each once per city.
std::optional<std::string> TakeUnlockNotice(game::GameContext& context);

}  // namespace veltrane::windows
