/*
 * Turns the effect names saved on a tile into lines of icon and text. EffectPageLines gathers the
 * names, looks each up in the zone or the facility tooltips, and passes the translated text
 * through Filled, which puts in the figures. The lines keep the order in which the names were
 * gathered: covering effects, awards, then facilities.
 */
#include "windows/effect_page_model.h"

#include "construction/range_manager.h"
#include "economy/research_manager.h"
#include "economy/trade_manager.h"
#include "economy/trade_tables.h"
#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "localisation/text_context.h"
#include "localisation/text_markup.h"
#include "map/land_price_tool.h"

#include <algorithm>
#include <string_view>

namespace veltrane::windows {
namespace {

// The replacements run on whatever text comes in, so a text gets just the figures it has
// placeholders for. "{Value}" is the exception: its meaning depends on the effect's name.
std::string Filled(std::string text, std::string_view name, const state::GameData& city, const state::TileData& tile) {
    using localisation::FigureText;
    using localisation::ReplaceAll;
    if (name == "FarmPollution") text = ReplaceAll(text, "{Value}", FigureText(tile.Pollution));
    text = ReplaceAll(text, "{Num}", FigureText(construction::RangeManager::IncomeOf(name)));
    // A name that is no district has no kind, and "{Num2}" then becomes 0.
    const construction::RangeManager::Kind* district = construction::RangeManager::FindKind(name);
    text = ReplaceAll(text, "{Num2}", FigureText(district ? district->work : 0.0f));
    float terrainBonus = 0;
    bool terrainLine = false;
    // One pass answers two questions: whether the name is a terrain industry's line, and what
    // bonus this tile's own building earns. The name is tested before the skip, so such a line is
    // recognised on a tile with another building too, where its bonus is 0.
    for (const auto& [building, terrain] : economy::TradeTables::NeedTerrianIndustry) {
        terrainLine = terrainLine || name == std::string(building) + "Bonus";
        if (tile.BlockType != building) continue;
        if (const int32_t* count = tile.TerrainEffectDic.Get().find(std::string(terrain))) {
            // Ten for each count of the terrain, at most 30: a count of 2 gives 20, a count of 5
            // gives 30 instead of 50.
            terrainBonus = static_cast<float>(std::min(*count * 10, 30));
        }
    }
    // The terrain industries' line names its bonus "{Value}".
    if (terrainLine) text = ReplaceAll(text, "{Value}", FigureText(terrainBonus));
    text = ReplaceAll(text, "TerrianBonusValue", FigureText(terrainBonus));
    text = ReplaceAll(text, "{GovNum}", "100");
    // The city's level plus 30, so level 3 shows 33.
    text = ReplaceAll(text, "{MayorScore}", FigureText(static_cast<float>(city.NowCityLevel + 30)));
    text = ReplaceAll(text, "{LabNum}", FigureText(economy::ResearchManager::ResearchLabPriceUp(city.ResearchLabLevel)));
    text = ReplaceAll(text, "{TradeNum}", FigureText(economy::TradeManager::TradeCenterPriceUp(city.TradeCenterLevel)));
    text = ReplaceAll(text, "{MonumentTowerNum}", FigureText(map::LandPriceTool::MonumentTowerPriceUp));
    return text;
}

}  // namespace

std::vector<EffectLine> EffectPageLines(game::GameContext& context, const state::GameData& city, const state::TileData& tile) {
    const localisation::TextContext texts = localisation::LanguageOf(context).Current();
    const auto zones = localisation::GuihuaEffectData::Data(context);
    const auto facilities = localisation::FacilitiesEffectData::Data(context);
    std::vector<EffectLine> lines;
    // A name without a tooltip in the given table adds no line.
    const auto add = [&](const localisation::EffectTooltipTable& table, std::string_view name) {
        const localisation::EffectTooltip* tooltip = table.Find(name);
        if (!tooltip) return;
        lines.push_back({std::string(name), tooltip->iconPath, Filled(texts.T(tooltip->effectText), name, city, tile)});
    };

    std::vector<std::string> covering;
    for (const state::Text& name : *tile.GuihuaSpecialEffectList_NoRepeat) covering.emplace_back(name.view());
    // The monument line and the awards are listed only where at least one effect covers the tile.
    // Facilities are listed either way.
    if (!covering.empty()) {
        // The tile's own list may already hold the monument line, and adding it again would show
        // it twice.
        const bool listed = std::find(covering.begin(), covering.end(), "MonumentTowerAll") != covering.end();
        if (!listed && city.GetBlockTypeRecordCount_All("MonumentTower") > 0) covering.emplace_back("MonumentTowerAll");
        for (const std::string& name : covering) add(*zones, name);
        for (const state::Text& name : *tile.RaceAwardEffectList) add(*zones, name.view());
    }
    for (const state::Text& name : *tile.FacilitiesSpecialEffectList) add(*facilities, name.view());
    return lines;
}

}  // namespace veltrane::windows
