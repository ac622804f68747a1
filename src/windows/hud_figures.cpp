/*
 * Turns the city's state into what the HUD draws, without keeping any state or changing the city.
 * A demand bar takes three steps: DemandOf reads the figure by the kind's name, DemandBarHeight
 * scales it, and DemandColour picks the colour by the kind's index in AreaList. ComposeHudTexts
 * fills the texts in one pass and takes the score's colour from MayorScoreColour.
 */
#include "windows/hud_figures.h"

#include "kit/palette.h"
#include "localisation/num_tool.h"
#include "simulation/date_tool.h"
#include "simulation/satisfaction_manager.h"
#include "tables/city_level_static_data.h"

#include <algorithm>
#include <cmath>

namespace veltrane::windows {

// Names are matched exactly, so a kind added to AreaList without a line here reads as 0 and draws
// an empty bar.
float DemandOf(const state::GameData& city, std::string_view kind) {
    if (kind == "LowRes") return city.LowPopAttr;
    if (kind == "MidRes") return city.MidPopAttr;
    if (kind == "HighRes") return city.HighPopAttr;
    if (kind == "LowCom") return city.LowComDemand;
    if (kind == "MidCom") return city.MidComDemand;
    if (kind == "HighCom") return city.HighComDemand;
    if (kind == "Man") return city.TotalGoodsDemandUnMet;
    if (kind == "LowOffice") return city.TotalLowOfficeDemandUnmet;
    if (kind == "MidOffice") return city.TotalMidOfficeDemandUnmet;
    if (kind == "HighOffice") return city.TotalHighOfficeDemandUnmet;
    return 0;
}

float DemandBarHeight(float demand, float fullHeight) {
    if (!(demand > 0)) return 0;  // negative, zero and NaN alike
    // Whole units only: 500.7 counts as 500 and gives 21.8 of 43.6, while 2500 is capped at the
    // full height.
    return std::min(std::floor(demand) / 1000.0f * fullHeight, fullHeight);
}

const engine::Color& DemandColour(std::size_t kind) {
    // The entries must stand in AreaList's order. Leaving one out still compiles, but the last
    // pointer would then be null. The index is not checked, so it must be below AreaList.size().
    static constexpr std::array<const engine::Color*, AreaList.size()> kColours{
        &kit::ColorData::LowRes,  &kit::ColorData::MidRes,    &kit::ColorData::HighRes,   &kit::ColorData::LowCom,
        &kit::ColorData::MidCom,  &kit::ColorData::HighCom,   &kit::ColorData::Man,       &kit::ColorData::LowOffice,
        &kit::ColorData::MidOffice, &kit::ColorData::HighOffice};
    return *kColours[kind];
}

// Both limits belong to their colours, and a NaN score passes neither test and comes out yellow.
ScoreColour MayorScoreColour(float score) {
    if (score >= simulation::SatisfactionManager::MayorScore_Bonus) return ScoreColour::Green;
    if (score <= simulation::SatisfactionManager::MayorScore_Deduction) return ScoreColour::Red;
    return ScoreColour::Yellow;
}

HudTexts ComposeHudTexts(const state::GameData& city, const localisation::TextContext& texts) {
    using localisation::NumTool;
    HudTexts shown;
    shown.money = NumTool::ShortNum(city.Money, 1, false, texts);
    shown.money += '(';
    shown.money += NumTool::ShortNum(city.Balance, 0, true, texts);
    shown.money += '/';
    shown.money += texts.T("月(缩写)");
    shown.money += ')';
    shown.gdp = NumTool::ShortNum(city.TotalGDP, 2, false, texts);
    // A city without map data shows a population of 0.
    shown.population = localisation::FigureText(city.mapData ? city.mapData->Population : 0.0f);
    shown.cityLevel = tables::CityLevelStaticData::ReturnCityLevelTitleStr(city.NowCityLevel, texts);
    shown.date = simulation::DateTool::returnYMDDate(city.Date, simulation::dateMode::YMD, texts);
    shown.mayorScore = localisation::FigureText(city.AverageMayorScore);
    shown.mayorScoreColour = MayorScoreColour(city.AverageMayorScore);
    shown.speed = 'X';
    shown.speed += localisation::FigureText(city.GameSpeed);
    return shown;
}

}  // namespace veltrane::windows
