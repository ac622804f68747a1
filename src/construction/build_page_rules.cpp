/*
 * Decides what the build page offers for a tile, without changing the city. The tile's terrain
 * first settles the category, the category then selects catalogue records, and these are thinned
 * out by what already stands and by the terrain. Limit suffix, confirm label and quick buttons are
 * worked out separately from the worksite's current counts, settings and map.
 */
#include "construction/build_page_rules.h"

#include "construction/build_limits.h"
#include "construction/placement_rules.h"
#include "construction/worksite.h"
#include "localisation/text_markup.h"
#include "tables/big_build_static_data.h"
#include "tables/block_static_data.h"

#include <span>

namespace veltrane::construction {
namespace {

using tables::BlockStaticData;

// The categories a terrain takes, or nothing for a terrain that takes every category.
std::span<const std::string_view> CategoriesOf(const state::TileData& tile) {
    // The mountain is looked for within the terrain's name, while sea and seaside must match
    // exactly.
    if (tile.TerrainType.Contains("Mountain")) return BlockStaticData::MountainType;
    if (tile.TerrainType == "Sea") return BlockStaticData::SeaType;
    if (tile.TerrainType == "Seaside") return BlockStaticData::SeasideType;
    return {};
}

bool TerrainLists(const state::TileData& tile, std::string_view type) {
    // Whether the type belongs to one of the three terrain lists at all; only plain land uses
    // this, to turn such types away.
    const bool special = BlockStaticData::Contains(BlockStaticData::MountainBuildingList, type) ||
                         BlockStaticData::Contains(BlockStaticData::SeaBuildingList, type) ||
                         BlockStaticData::Contains(BlockStaticData::SeasideBuildingList, type);
    if (tile.TerrainType.Contains("Mountain")) return BlockStaticData::Contains(BlockStaticData::MountainBuildingList, type);
    if (tile.TerrainType == "Sea") return BlockStaticData::Contains(BlockStaticData::SeaBuildingList, type);
    if (tile.TerrainType == "Seaside") return BlockStaticData::Contains(BlockStaticData::SeasideBuildingList, type);
    if (tile.TerrainType == "Plain") return !special || type == "OilWell";
    // A terrain with none of the names above takes every type, just as CategoriesOf puts no bound
    // on its categories.
    return true;
}

}  // namespace

std::string_view BuildPageRules::CategoryFor(const state::TileData& tile, std::string_view category) {
    const std::span<const std::string_view> allowed = CategoriesOf(tile);
    if (allowed.empty() || BlockStaticData::Contains(allowed, category)) return category;
    // The empty case has returned above, so there is a first entry. On a mountain "Industry"
    // becomes "Traffic".
    return allowed.front();
}

std::vector<std::string_view> BuildPageRules::ListedTypes(const Worksite& site, std::string_view category,
                                                          const state::TileData& tile, bool batchWindow) {
    std::vector<std::string_view> types;
    for (const tables::TableCategory& table : tables::BigBuildStaticData::AllData()) {
        if (table.name != category) continue;
        for (const tables::TableRecord& record : table.records) {
            const std::string_view type = record.Text("Name");
            if (type == "ResearchLab" && site.City().GetBlockTypeRecordCount_All("ResearchLab") != 0) continue;
            if (type == "TradeCenter" && site.City().HaveTradeCenter()) continue;
            // The batch window passes over the tile entirely, so its list can hold types this
            // terrain would refuse.
            if (!batchWindow && !TerrainLists(tile, type)) continue;
            types.push_back(type);
        }
    }
    return types;
}

std::string BuildPageRules::LimitSuffix(const Worksite& site, std::string_view type) {
    if (!BuildLimitManager::IsLimited(type)) return {};
    const float limit = BuildLimitManager::GetBuildLimit(type, site.City());
    std::string suffix = "(";
    suffix += std::to_string(site.City().GetBlockTypeRecordCount_All(type));
    suffix += '/';
    // The limit is a float holding a whole number; the cast keeps decimals out of the text, giving
    // "(2/3)" for two built of three.
    suffix += std::to_string(static_cast<int64_t>(limit));
    suffix += ')';
    return suffix;
}

std::string BuildPageRules::ConfirmLabel(const Worksite& site, std::string_view type) {
    // Blueprint mode is asked first, so it names the reason even when the type would also be a
    // tutorial gift.
    if (site.Settings().IsBlueprint) return site.T("蓝图免费");
    if (PlacementRules::IsTutorialFree(site, type)) return site.T("教程免费");
    const std::string cost = site.ShortNum(PlacementRules::PlacementCost(site, type), 0);
    // The amount goes in after translation, so each translated text must keep the "{Cost}" mark.
    return localisation::ReplaceAll(site.T("花费{Cost}资金建造"), "{Cost}", cost) + "(Enter)";
}

BuildPageRules::QuickButtons BuildPageRules::QuickBuildButtons(const Worksite& site, const state::TileData& tile,
                                                               bool buildPageOpen) {
    QuickButtons buttons;
    if (site.Settings().CloseQuickBuild || !site.Map().HaveGov) return buttons;
    if (tile.BlockType == "none") {
        buttons.build = true;
    } else if (tile.TerrainType == "Plain") {
        // On occupied plain land an open build page leaves only the build button, and a closed one
        // the other three. An occupied tile on other terrain gets none.
        if (buildPageOpen) {
            buttons.build = true;
        } else {
            buttons.move = buttons.rebuild = buttons.destory = true;
        }
    }
    return buttons;
}

}  // namespace veltrane::construction
