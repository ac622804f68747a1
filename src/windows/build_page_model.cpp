/*
 * Turns the build page's kept state and a tile into a view ready to draw, and gathers the figures
 * of a type about to be placed. The pickers merely write into BuildPageState; RefreshBuildPage
 * then reconciles category, terrain and choice, so a pick takes effect once the page is refreshed.
 * PlacementCommandFor serves the price quote as well as the placement, which ties the price in the
 * info panel to the command for the same tile and type.
 */
#include "windows/build_page_model.h"

#include "construction/build_info_panel.h"
#include "construction/build_page_rules.h"
#include "construction/placement_rules.h"
#include "construction/resource_finder.h"
#include "construction/tile_commands.h"
#include "economy/maintenance.h"
#include "game/trace.h"
#include "kit/palette.h"
#include "localisation/building_description.h"
#include "localisation/text_markup.h"
#include "tables/block_static_data.h"
#include "tables/research_static_data.h"
#include "windows/catalogue_figure.h"

#include <algorithm>
#include <cmath>

namespace veltrane::windows {
namespace {

using construction::BuildPageRules;
using construction::PlacementRules;
using tables::BlockStaticData;

// A type without a record, or whose record has no "Type", counts as a building, so
// PlacementCommandFor gives it a BuildCommand.
bool IsZone(std::string_view type) {
    const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(type);
    return !record.Empty() && record.Has("Type") && record.Text("Type") == "FuncArea";
}

}  // namespace

// The order matters: the category is settled first, then an outdated choice is dropped, then the
// rows are listed, and last the choice is checked against them.
BuildPageView RefreshBuildPage(BuildPageState& page, const construction::Worksite& site, const state::TileData& tile,
                               bool batchWindow) {
    // The batch window lists every type of the category whatever the tile under the pointer.
    if (!batchWindow) {
        // The fallback is written back into the state, so the category the player had before is
        // not restored on returning to a terrain that takes it.
        page.CurrentType = std::string(BuildPageRules::CategoryFor(tile, page.CurrentType));
        const std::string terrain(tile.TerrainType.view());
        if (terrain != page.LastTerrainType) {
            page.LastTerrainType = terrain;
            page.selected.reset();
        }
    }
    // Catches a change made by ChooseCategory as well as by the fallback above. A type chosen
    // between a category change and this refresh is therefore dropped too.
    if (page.CurrentType != page.LastType) page.selected.reset();
    page.LastType = page.CurrentType;

    BuildPageView view;
    view.category = page.CurrentType;
    view.categoryLabel = site.T(page.CurrentType);
    // The rows keep the order of ListedTypes, which also decides the default choice below.
    for (const std::string_view type : BuildPageRules::ListedTypes(site, page.CurrentType, tile, batchWindow)) {
        BuildRow row;
        row.type = std::string(type);
        row.label = site.T(type) + BuildPageRules::LimitSuffix(site, type);
        row.unlocked = PlacementRules::IsUnLock(site, type);
        view.rows.push_back(std::move(row));
    }
    const auto listed = [&](const std::string& type) {
        return std::any_of(view.rows.begin(), view.rows.end(), [&](const BuildRow& row) { return row.type == type; });
    };
    // The choice can leave the list even when category and terrain stay the same, so it is checked
    // again here.
    if (page.selected && !listed(*page.selected)) page.selected.reset();
    // The first row is taken without regard to its unlocked flag. With no rows the choice stays
    // empty, and so does the confirm label.
    if (!page.selected && !view.rows.empty()) page.selected = view.rows.front().type;
    view.selected = page.selected;
    if (view.selected) view.confirmLabel = BuildPageRules::ConfirmLabel(site, *view.selected);
    return view;
}

// Nothing is checked here: a type that is not listed is replaced at the next refresh.
void ChooseType(BuildPageState& page, std::string_view type) { page.selected = std::string(type); }

// The choice is not cleared here; RefreshBuildPage does it on seeing CurrentType differ from
// LastType. The quick bar without a tile changes nothing, while the category window ignores the
// tile.
void ChooseCategory(BuildPageState& page, std::string_view category, const state::TileData* tile, bool quickBar) {
    if (quickBar) {
        if (!tile) return;
        page.CurrentType = std::string(BuildPageRules::CategoryFor(*tile, category));
    } else {
        page.CurrentType = std::string(category);
    }
}

std::unique_ptr<game::Command> PlacementCommandFor(int32_t tile, std::string_view type) {
    if (IsZone(type)) return construction::ZoneCommand(tile, std::string(type));
    return construction::BuildCommand(tile, std::string(type));
}

// Price and lock are worked out for a type without a record too; its other figures then keep their
// defaults.
BuildInfoFigures PlanningFigures(game::GameContext& context, const construction::Worksite& site, const state::TileData& tile,
                                 std::string_view category, std::string_view type) {
    BuildInfoFigures figures;
    const tables::TableRecord& record = BlockStaticData::FindBigBuildingData(type);
    // The command is only quoted, not sent, and the temporary lives until its cost has been read.
    figures.price = game::QuoteCommand(context, *PlacementCommandFor(tile.ID, type)).cost;
    figures.unlocked = PlacementRules::IsUnLock(site, type);
    if (const std::optional<game::Refusal> lock = PlacementRules::UnlockRefusal(site, type)) {
        figures.lockReason = RefusalText(site, *lock);
    }
    if (record.Empty()) return figures;

    figures.showIconRow = category != "FuncArea";
    figures.effectRange = static_cast<int32_t>(CatalogueFigure(record, "EffectRange"));
    figures.info = localisation::GetBuildingInfo(record, category, site.Texts(), site.Registry());
    // Must follow the description, which the warning overwrites.
    if (std::optional<std::string> warning = construction::BuildInfoPanel::PlanningWarning(site, tile, type)) {
        figures.info = std::move(*warning);
        figures.redPanel = true;
    }
    figures.power = CatalogueFigure(record, "Eletric");
    figures.water = CatalogueFigure(record, "Water");
    const float jobs = CatalogueFigure(record, "Jobs");
    // Each share is rounded down separately, so the three can add up to less than the total: 10
    // jobs at 0.5, 0.25 and 0.25 give 5, 2 and 2.
    figures.lowJobs = std::floor(jobs * CatalogueFigure(record, "Low"));
    figures.midJobs = std::floor(jobs * CatalogueFigure(record, "Mid"));
    figures.highJobs = std::floor(jobs * CatalogueFigure(record, "High"));
    // The lab's staff for level 1 replaces the shares just computed, in the order low, mid, high;
    // without that entry the shares stand.
    if (type == "ResearchLab") {
        if (const std::array<std::int32_t, 3>* staff = tables::ResearchStaticData::ResearchLabWorkerNum_ByLevel(1)) {
            figures.lowJobs = static_cast<float>((*staff)[0]);
            figures.midJobs = static_cast<float>((*staff)[1]);
            figures.highJobs = static_cast<float>((*staff)[2]);
        }
    }
    // A record without "Maintain" leaves the upkeep at 0.
    if (record.Has("Maintain")) {
        // The upkeep the month will charge with one more of the type, its technologies moving
        // with the first of its kind when the city keeps them together.
        state::TileData planned;
        planned.BlockType = std::string(type);
        const state::GameData& city = site.City();
        const std::vector<int32_t>& built = city.GetBlockTypeRecordList(type);
        // The emptiness check guards front(). If the first tile cannot be found, the planned tile
        // keeps its default technologies.
        if (city.GetSyncAllUpgradeDictValue(type) && !built.empty()) {
            if (const state::TileData* first = site.Tile(built.front())) planned.HaveTech = first->HaveTech;
        }
        figures.upkeep =
            economy::MaintainManager::GetMaintainCostByTile(planned, 1, city, context.Get<economy::MaintainState>());
    }
    figures.trafficCost = static_cast<int32_t>(CatalogueFigure(record, "TrafficCost"));
    figures.resource = construction::ResourcesManager::GetResourceNameByBlockType(type);
    // An empty name means that no resource is needed, and nothing is traced.
    if (!figures.resource.empty()) {
        game::Trace(context, "GetResourceNameByBlockType BlockType " + std::string(type) + " ResourceName " + figures.resource);
    }
    return figures;
}

engine::Color TrafficCostColour(int32_t trafficCost) {
    if (trafficCost == 3) return kit::ColorData::ProgressRed;
    if (trafficCost == 2) return kit::ColorData::ProgressYellow;
    return kit::ColorData::ProgressGreen;
}

// The match is exact, capitals included; any other code gets the struct's defaults, 34 and 0.9.
InfoTextLook InfoTextLookFor(std::string_view language) {
    if (language == "EN" || language == "DE") return {32, 0.85f};
    return {};
}

// Translation comes first because the placeholders are looked for in the translated text, not in
// the key. Each replacement works on the result of the one before, so the order of the values
// counts.
std::string RefusalText(const construction::Worksite& site, const game::Refusal& refusal) {
    std::string text = site.T(refusal.alertKey);
    for (const auto& [placeholder, value] : refusal.values) text = localisation::ReplaceAll(text, placeholder, value);
    return text;
}

}  // namespace veltrane::windows
