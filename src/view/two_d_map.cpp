/*
 * Picks the tint of a tile for the flat map. The four zone types choose by wealth from three
 * palette names, two further types have a fixed colour, and the remaining ones are looked up in
 * the big-building table by their Type field.
 */
#include "view/two_d_map.h"

#include "tables/block_static_data.h"
#include "view/map_palette.h"

#include <string>

namespace veltrane::view {

engine::Color TwoDMap::GetTileColor(const state::SystemData& settings, const state::TileData& tile) {
    if (!settings.Is2DMap) return {1, 1, 1, 1};
    const std::string_view type = tile.BlockType.view();
    const std::string_view wealth = tile.WealthLevel.view();
    // Any wealth text other than Mid or High, an empty one included, counts as low. A Com tile
    // with Mid gets level 1 and so MidCom.
    const int level = wealth == "Mid" ? 1 : wealth == "High" ? 2 : 0;
    const auto pick = [&](std::string_view low, std::string_view mid, std::string_view high) {
        return PaletteColour(level == 0 ? low : level == 1 ? mid : high);
    };
    if (type == "Res") return pick("LowRes", "MidRes", "HighRes");
    if (type == "Com") return pick("LowCom", "MidCom", "HighCom");
    if (type == "Man") return pick("Man", "MidMan", "HighMan");
    if (type == "Office") return pick("LowOffice", "MidOffice", "HighOffice");
    if (type == "Gov") return PaletteColour("Gold");
    if (type == "TradeCenter") return PaletteColour("Orange");
    const tables::TableRecord& record = tables::BlockStaticData::FindBigBuildingData(type);
    const tables::TableValue* kind = record.Find("Type");
    // The kind is tested before the text is read; a missing or non-text Type falls through to
    // Orange.
    if (kind && kind->Kind() == tables::ValueKind::Text &&
        (kind->TextValue() == "Industry" || kind->TextValue() == "Unique")) {
        return PaletteColour("TextRed");
    }
    return PaletteColour("Orange");
}

}  // namespace veltrane::view
