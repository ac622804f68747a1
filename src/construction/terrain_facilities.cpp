/*
 * Decides on and carries out the building or removal of a terrain facility, driven by one table
 * that pairs each facility with its terrain, prices and texts. The tile's facility list and the
 * research decide what is on offer, and the refusal step compares that with what was asked for.
 * The action itself tests neither terrain, research nor money, so it must run only after a clear
 * refusal check.
 */
#include "construction/terrain_facilities.h"

#include "construction/construction_texts.h"
#include "construction/facilities.h"
#include "construction/placement_rules.h"
#include "construction/refusals.h"
#include "construction/worksite.h"
#include "state/text_lists.h"

#include <algorithm>
#include <string>

namespace veltrane::construction {
namespace {

// Mountain is looked for inside the terrain name, so names with something added fit too; the other
// pages need the exact name.
bool TerrainFits(const state::TileData& tile, const TerrainFacilities::Page& page) {
    return page.terrain == "Mountain" ? tile.TerrainType.Contains("Mountain") : tile.TerrainType == page.terrain;
}

}  // namespace

const std::array<TerrainFacilities::Page, 3> TerrainFacilities::Pages{{
    {"Matou", "Seaside", 500000, 150000, texts::kNoPierTechnology, "要花费50万资金建造码头吗？(每月维护费15000)",
     "要花费15万资金拆除码头吗？", true},
    {"Buoy", "Sea", 200000, 50000, texts::kNoBuoyTechnology,
     "要花费20万资金放置浮标吗？（经过浮标时，海洋交通点数+3点，每月维护费5000）", "要花费5万资金拆除浮标吗？", true},
    {"Tunnel", "Mountain", 200000, 50000, texts::kNoTunnelTechnology, "要花费20万资金建造隧道吗？(每月维护费5000)",
     "要花费5万资金拆除隧道吗？", false},
}};

// The result points into the static table and is not owned by the caller; an unknown name gives
// null.
const TerrainFacilities::Page* TerrainFacilities::FindPage(std::string_view facility) {
    const auto at = std::find_if(Pages.begin(), Pages.end(), [&](const Page& page) { return page.facility == facility; });
    return at == Pages.end() ? nullptr : &*at;
}

TerrainFacilities::Offer TerrainFacilities::OfferOf(const Worksite& site, const state::TileData& tile, const Page& page) {
    if (state::ListHolds(tile.HaveFacilities, page.facility)) return Offer::Remove;
    return site.ResearchFinishCheck(PlacementRules::ResearchNameOf(page.facility)) ? Offer::Build : Offer::Locked;
}

std::optional<game::Refusal> TerrainFacilities::ActRefusal(const Worksite& site, int32_t tileId, std::string_view facility,
                                                         bool build) {
    // This test has to come first, because the tile is dereferenced below without a null test.
    if (std::optional<game::Refusal> refusal = PlacementRules::TileActionRefusal(site, tileId)) return refusal;
    const Page* page = FindPage(facility);
    const state::TileData& tile = *site.Tile(tileId);
    if (!page || !TerrainFits(tile, *page)) {
        return RefuseWithNotice(texts::kWrongTerrain, std::string(facility) + " has no page on " + tile.TerrainType.str());
    }
    const Offer offer = OfferOf(site, tile, *page);
    if (offer == Offer::Locked) return Refuse(page->lockedQuestion, "the research is not done");
    // A build request while removal is on offer is refused, and so is the reverse. Locked was
    // answered above, so only Build and Remove are left to compare.
    if ((offer == Offer::Build) != build) {
        return Refuse(build ? texts::kFacilityNotOffered : texts::kNoSuchFacility,
                      build ? "the tile has the facility already" : "the tile has no such facility");
    }
    return std::nullopt;
}

float TerrainFacilities::ActPrice(const Worksite& site, std::string_view facility, bool build) {
    const Page* page = FindPage(facility);
    // An unknown facility and the free switch both give 0, for a removal as well as for a build.
    if (!page || site.Settings().FacilityFree_V2) return 0.0f;
    return build ? page->buildPrice : page->removePrice;
}

void TerrainFacilities::Act(Worksite& site, state::TileData& tile, std::string_view facility, bool build) {
    const Page* page = FindPage(facility);
    if (!page) return;
    if (build) {
        tile.HaveFacilities->emplace_back(facility);
    } else {
        state::RemoveFirstText(tile.HaveFacilities, facility);
    }
    // Runs after the list has changed, so that whatever depends on the tile's facilities is worked
    // out from the new list.
    Facilities::WhereFacilitiesChange(site, tile);
    if (page->closesAllWindows) site.CloseAllWindows();
}

}  // namespace veltrane::construction
