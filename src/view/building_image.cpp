/*
 * Derives image names, plate numbers and level parts from tile and city data, without touching a
 * sprite or changing the tile. CurrentBuildingImage is the centre: it takes the previous name as
 * input, because a zone's style is remembered only inside that name. StylesOf says which styles
 * suit a wealth, and GetBuildingLevel reads back the "prefix_level" form made here, so the two
 * have to change together.
 */
#include "view/building_image.h"

#include "construction/building_styles.h"
#include "engine/log.h"
#include "map/land_price_tool.h"
#include "simulation/satisfaction_manager.h"
#include "tables/block_static_data.h"

#include <algorithm>

namespace veltrane::view {
namespace {

bool Holds(std::span<const std::string_view> list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

void RemoveAll(std::string& text, std::string_view part) {
    // The search resumes where the text was cut, so "LightLight" loses both parts. The part must
    // not be empty, or the loop would not end.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

std::span<const std::string_view> BuildingImage::StylesOf(std::string_view zone, std::string_view wealth) {
    const int w = wealth == "Low" ? 0 : wealth == "Mid" ? 1 : 2;
    if (zone == "Res") {
        // The "Res" lists differ in length and so in type, which is why each is turned into a span
        // before the choice; the other zones' lists share one type.
        return w == 0 ? std::span<const std::string_view>(LowWealthResBuilding)
               : w == 1 ? std::span<const std::string_view>(MidWealthResBuilding)
                        : std::span<const std::string_view>(HighWealthResBuilding);
    }
    if (zone == "Com") {
        return w == 0 ? LowWealthComBuilding : w == 1 ? MidWealthComBuilding : HighWealthComBuilding;
    }
    if (zone == "Man") {
        return w == 0 ? LowWealthManBuilding : w == 1 ? MidWealthManBuilding : HighWealthManBuilding;
    }
    if (zone == "Office") {
        return w == 0 ? LowWealthOfficeBuilding : w == 1 ? MidWealthOfficeBuilding : HighWealthOfficeBuilding;
    }
    return {};
}

std::string BuildingImage::CurrentBuildingImage(const state::GameData& city, const state::TileData& tile,
                                                std::string_view OldBuildingName, bool SkipValueCheck) {
    // Tested before the type, so a tile without progress shows the site whatever is planned on it.
    if (!SkipValueCheck && tables::BlockStaticData::BlockProgressValue(tile) <= 0) return "Gongdi";
    const std::string_view type = tile.BlockType.view();
    if (OldBuildingName == "None" && type == "none") return "None";
    std::string base(type);
    if (type == "Gov") {
        base += std::to_string(simulation::GovManager::TextureLevel(city, -1));
    } else if (type == "ResearchLab") {
        // Whole-number division moves the picture on every three levels: level 2 gives
        // "ResearchLab1", level 3 gives "ResearchLab2".
        base += std::to_string(city.ResearchLabLevel / 3 + 1);
    } else if (type == "TradeCenter") {
        base += std::to_string(city.TradeCenterLevel / 3 + 1);
    }
    if (tables::BlockStaticData::IsFuncArea(base)) {
        std::string prefix;
        // The old style counts only if the name contains the zone type: "2Res1_3" gives "2Res1"
        // for "Res", while "Com1_2" gives nothing and leads to a draw.
        if (OldBuildingName.find(base) != std::string_view::npos) {
            prefix = std::string(OldBuildingName.substr(0, OldBuildingName.find('_')));
        }
        const std::span<const std::string_view> candidates = StylesOf(base, tile.WealthLevel.view());
        // A wealth change also ends the old style: "Res1" is not in the middle list, so "Res2" is
        // drawn. The list is indexed without a test for empty, so each zone type needs its styles
        // in StylesOf.
        if (!Holds(candidates, prefix)) {
            prefix = std::string(candidates[construction::BuildingStyles::DrawIndex(tile, city.Date, candidates.size())]);
        }
        // "None", "Random" and null all mean that no style was chosen. A chosen one is taken even
        // if it is not in the list for the tile's wealth.
        if (tile.BlockPrefix != "None" && tile.BlockPrefix != "Random" && !tile.BlockPrefix.IsNull()) {
            prefix = tile.BlockPrefix.str();
        }
        return prefix + "_" + std::to_string(tile.NowLevel);
    }
    if (base == "OilWell" && tile.TerrainType.Contains("Sea")) return "SeaOilWell";
    return base;
}

int32_t BuildingImage::GetBottomLevel(std::string_view TerrainType, std::string_view BlockType,
                                      std::string_view WealthLevel, const game::TraceSink& trace) {
    if (tables::BlockStaticData::IsFuncArea(BlockType)) {
        // A zone whose wealth is not set yet gets plate 1.
        if (WealthLevel == "none" || WealthLevel.empty() || WealthLevel == "None") return 1;
        return map::LandPriceTool::StrWealthLevelToInt(WealthLevel);
    }
    if (BlockType == "Gov") return 3;
    if (BlockType == "none") return 1;
    // Has to come before the catalogue lookup, so that a well at sea gets plate 0 and not its
    // catalogue number.
    if (BlockType == "OilWell" && TerrainType.find("Sea") != std::string_view::npos) return 0;
    const tables::TableValue* plate = tables::BlockStaticData::FindBigBuildingData(BlockType).Find("BottomLevel");
    if (!plate || plate->Kind() != tables::ValueKind::Int32) {
        trace(std::string(BlockType) + "建筑数据不存在");
        return 1;
    }
    return plate->Int32Value();
}

std::string BuildingImage::GetBuildingLevel(std::string_view BuildingName) {
    const std::size_t at = BuildingName.find('_');
    // Guarantees a character on both sides of the "_" for the cut below. "2Res1_3" has it at index
    // 5 and gives "1_3"; "Gongdi" has none and gives "X".
    if (at == std::string_view::npos || at == 0 || at + 1 >= BuildingName.size()) return "X";
    return std::string(BuildingName.substr(at - 1, 3));
}

std::string BuildingImage::NameRemoveNightAndLight(std::string_view name) {
    std::string out(name);
    RemoveAll(out, "Light");
    RemoveAll(out, "Night");
    return out;
}

}  // namespace veltrane::view
