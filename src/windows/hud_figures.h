#pragma once

#include "engine/math.h"
#include "localisation/text_context.h"
#include "state/game_data.h"

#include <array>
#include <string>
#include <string_view>

namespace veltrane::windows {

// The ten demand kinds of the HUD's bars, in their order (UIClass.AreaList).
inline constexpr std::array<std::string_view, 10> AreaList{"LowRes",  "MidRes",    "HighRes",   "LowCom",    "MidCom",
                                                           "HighCom", "Man",       "LowOffice", "MidOffice", "HighOffice"};

// The city's demand of one kind of AreaList; 0 for a name that is none of them.
float DemandOf(const state::GameData& city, std::string_view kind);

// A demand bar: 15 wide, 43.6 (or `fullHeight`) high at 1000 and above, in proportion below. A negative demand
// draws an empty bar, never one of negative height.
inline constexpr float kDemandBarWidth = 15;
inline constexpr float kDemandBarFullHeight = 43.6f;
float DemandBarHeight(float demand, float fullHeight = kDemandBarFullHeight);
// Each kind's bar in the colour of its zones on the map.
const engine::Color& DemandColour(std::size_t kind);

// The colour of the mayor score: green from the bonus score (60), red up to the deduction score
// (40), yellow between.
enum class ScoreColour { Green, Yellow, Red };
ScoreColour MayorScoreColour(float score);

// The values the HUD shows, as the player reads them (UIClass.RefreshUI).
struct HudTexts {
    std::string money;       // "1.2万(+300/月)"
    std::string gdp;
    std::string population;  // the plain figure
    std::string cityLevel;
    std::string date;
    std::string mayorScore;
    ScoreColour mayorScoreColour = ScoreColour::Yellow;
    std::string speed;       // "X1" ... "X5"
};
HudTexts ComposeHudTexts(const state::GameData& city, const localisation::TextContext& texts);

}  // namespace veltrane::windows
