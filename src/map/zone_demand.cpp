/*
 * Looks up the city-wide demand figure that matches a tile's wealth and block type, and builds two
 * translated snippets, a density name and a coloured condition mark. The functions share no state
 * and change neither the city nor the tile.
 */
#include "map/zone_demand.h"

#include <string_view>

namespace veltrane::map {

float ReturnDemand_ByBlockTypeWealthLevel(const state::GameData& city, const state::TileData& tile,
                                          bool IsNextWealthLevel) {
    // Only this local view is moved up a level: a "Low" tile asked about its next level reads the
    // Mid figures.
    std::string_view wealth = tile.WealthLevel.view();
    if (IsNextWealthLevel) {
        if (wealth == "Low") {
            wealth = "Mid";
        } else if (wealth == "Mid") {
            wealth = "High";
        } else if (wealth == "High") {
            return 0;
        }
    }
    // An unknown or empty wealth gives -1 and returns 0 here, before level can index the
    // three-entry arrays below.
    const int level = wealth == "Low" ? 0 : wealth == "Mid" ? 1 : wealth == "High" ? 2 : -1;
    if (level < 0) return 0;
    const std::string_view type = tile.BlockType.view();
    if (type == "Res") {
        const float values[] = {city.LowPopAttr, city.MidPopAttr, city.HighPopAttr};
        return values[level];
    }
    if (type == "Com") {
        const float values[] = {city.LowComDemand, city.MidComDemand, city.HighComDemand};
        return values[level];
    }
    if (type == "Office") {
        const float values[] = {city.TotalLowOfficeDemandUnmet, city.TotalMidOfficeDemandUnmet,
                                city.TotalHighOfficeDemandUnmet};
        return values[level];
    }
    if (type == "Man") return city.TotalGoodsDemandUnMet;
    return 0;
}

std::string BlockLevelToCNStr(int32_t Level, const tables::TextLookup& texts) {
    switch (Level) {
        case 2: return texts.Translate("中");
        case 3: return texts.Translate("高");
        case 4: return texts.Translate("超高");
        default: return texts.Translate("低");
    }
}

std::string ConditionMark(bool met, const tables::TextLookup& texts) {
    // The tags and brackets stay outside the lookup key, so the text table needs only the bare
    // word.
    return met ? "<Color=#209820>(" + texts.Translate("已达成") + ")</Color>"
               : "<Color=#F14335>(" + texts.Translate("未达成") + ")</Color>";
}

}  // namespace veltrane::map
