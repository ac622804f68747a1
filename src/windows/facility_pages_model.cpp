/*
 * Turns a tile and the facility catalogue into the texts and figures that the facility pages show,
 * without touching a window. FacilityLines is the longest path: it takes the records offered for
 * the tile, counts what the tile holds, and joins description, cost figures and price into one
 * line each. The other functions answer from the tile alone or with the worksite's translations
 * and catalogue. Results are built anew on each call, so a caller has to ask again after the tile
 * changes.
 */
#include "windows/facility_pages_model.h"

#include "construction/facilities.h"
#include "localisation/effect_texts.h"
#include "localisation/text_markup.h"
#include "tables/block_static_data.h"
#include "windows/catalogue_figure.h"

#include <algorithm>

namespace veltrane::windows {

FacilitiesPage FacilitiesPageOf(const state::TileData& tile) {
    FacilitiesPage page;
    const int32_t slots = tables::BlockStaticData::FacilitiesNumMax(tile);
    for (const state::Text& name : *tile.HaveFacilities) page.facilities.emplace_back(name.view());
    page.countLine = std::to_string(page.facilities.size());
    page.countLine += '/';
    page.countLine += std::to_string(slots);
    // More facilities than slots must not give a negative number of add lines: with 5 held and 3
    // slots the count line reads 5/3 and freeSlots is 0.
    page.freeSlots = std::max<int32_t>(0, slots - static_cast<int32_t>(page.facilities.size()));
    return page;
}

std::string GeneraCostText(const construction::Worksite& site, const tables::TableRecord& BuildingData, bool IsHor,
                           bool Jobs, bool Power, bool Water) {
    const std::string separator = IsHor ? "  " : "\n";
    std::string text;
    const std::pair<bool, std::pair<const char*, const char*>> parts[] = {
        {Jobs, {"Jobs", "岗位"}}, {Power, {"Eletric", "耗电"}}, {Water, {"Water", "耗水"}}};
    for (const auto& [enabled, part] : parts) {
        const float value = CatalogueFigure(BuildingData, part.first);
        // Written as a negated comparison, the test also drops a NaN figure along with zero and
        // negative ones.
        if (!enabled || !(value > 0)) continue;
        text += "<b>";
        text += site.T(part.second);
        text += "</b> ";
        text += site.ShortNum(value, 0);
        // The separator follows the last part too, so a text that is not empty ends in two spaces
        // or a line break.
        text += separator;
    }
    return text;
}

std::vector<std::string> FacilityCategories(const construction::Worksite& site, const state::TileData& tile) {
    std::vector<std::string> categories;
    const bool cityHall = tile.BlockType == "Gov";
    for (const std::string_view category : site.Registry().FacilitiesTypeList) {
        if ((category == "Administration") == cityHall) categories.emplace_back(category);
    }
    return categories;
}

std::vector<FacilityLine> FacilityLines(const construction::Worksite& site, const state::TileData& tile) {
    std::vector<FacilityLine> lines;
    for (const tables::TableRecord* record : construction::Facilities::OfferedFacilities(tile)) {
        FacilityLine line;
        line.name = std::string(record->Text("Name"));
        // A name can stand in the tile's list more than once, so this counts entries, and the
        // comparison needs the untranslated name. Two entries give a label ending in 2 and a
        // bracket.
        const auto held = std::count_if(tile.HaveFacilities->begin(), tile.HaveFacilities->end(),
                                        [&](const state::Text& name) { return name == line.name; });
        line.label = site.T(line.name);
        line.label += '(';
        line.label += site.T("本地块拥有:");
        line.label += std::to_string(held);
        line.label += ')';
        std::string description = record->Has("Description") ? site.T(record->Text("Description")) : std::string();
        const float range = CatalogueFigure(*record, "EffectRange");
        if (range > 0) {
            description += ' ';
            description += site.T("影响范围");
            description += ' ';
            description += localisation::FigureText(range);
            description += '(';
            description += localisation::GeneraEffectText(*record, true, site.Texts());
            description += ')';
        }
        line.description = std::move(description);
        line.description += '\n';
        line.description += GeneraCostText(site, *record, true, true, true, true);
        // The figure the facility's command charges.
        line.price = construction::Facilities::AddPrice(site, line.name);
        // The figures go in after translation, so a translated sentence may order them freely but
        // must keep {Cost} and {Fee} as written.
        std::string cost = localisation::ReplaceAll(site.T("花费 {Cost}  每月维护费 {Fee}"), "{Cost}", site.ShortNum(line.price, 0));
        line.costLabel = localisation::ReplaceAll(cost, "{Fee}", site.ShortNum(CatalogueFigure(*record, "Maintain"), 0));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<TerrainPage> TerrainPageOf(const construction::Worksite& site, const state::TileData& tile) {
    using construction::TerrainFacilities;
    for (const TerrainFacilities::Page& candidate : TerrainFacilities::Pages) {
        // Mountain terrain fits by containing the word, the other terrains only by an exact match.
        // The first fitting entry of Pages decides the result.
        const bool fits = candidate.terrain == "Mountain" ? tile.TerrainType.Contains("Mountain") : tile.TerrainType == candidate.terrain;
        if (!fits) continue;
        TerrainPage page;
        page.facility = std::string(candidate.facility);
        switch (TerrainFacilities::OfferOf(site, tile, candidate)) {
            case TerrainFacilities::Offer::Remove:
                page.question = site.T(candidate.removeQuestion);
                page.buttonLabel = site.T("拆除");
                page.buttonShown = true;
                break;
            case TerrainFacilities::Offer::Build:
                page.question = site.T(candidate.buildQuestion);
                page.buttonLabel = site.T("建造");
                page.build = true;
                page.buttonShown = true;
                break;
            // Locked leaves build and buttonShown false and the label empty, so only the question
            // is filled in.
            case TerrainFacilities::Offer::Locked:
                page.question = site.T(candidate.lockedQuestion);
                break;
        }
        return page;
    }
    return std::nullopt;
}

}  // namespace veltrane::windows
