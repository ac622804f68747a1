/*
 * Links resource buildings to the map resource they extract and, before one is built, looks for a
 * tile where it could stand. The building is matched through the first producer of each needed
 * resource; then the map's resource count and tile list are checked. A tile that is found is
 * focused through a hook, and shortages go into the city's notices.
 */
#include "construction/resource_finder.h"

#include "construction/construction_texts.h"
#include "economy/trade_tables.h"
#include "construction/worksite.h"
#include "localisation/text_markup.h"
#include "tables/block_static_data.h"

namespace veltrane::construction {
namespace {

// The empty test keeps an empty building name from matching a resource that has no producer.
bool Produces(std::string_view resource, std::string_view building) {
    const std::string_view producer = tables::BlockStaticData::FirstProducer(resource);
    return !producer.empty() && producer == building;
}

int32_t ResourceCount(const state::MapData& map, std::string_view resource) {
    if (resource == "Silicon") return map.SiliconCount;
    if (resource == "Iron") return map.IronCount;
    if (resource == "Oil") return map.OilCount;
    // Any other resource counts as zero, so PreBuildResource reports it as absent.
    return 0;
}

}  // namespace

std::string ResourcesManager::GetResourceNameByBlockType(std::string_view BlockType) {
    for (const std::string_view resource : economy::TradeTables::BuildingNeedResource) {
        if (!Produces(resource, BlockType)) continue;
        return std::string(resource);
    }
    return {};
}

// Returns the id of the last tile focused, or nothing when no resource matches or no tile was
// focused.
std::optional<int32_t> ResourcesManager::PreBuildResource(Worksite& site, std::string_view BuildingName) {
    std::optional<int32_t> focused;
    const auto focus = [&](const state::TileData& tile) {
        focused = tile.ID;
        if (site.Hooks().FocusTile) site.Hooks().FocusTile(tile);
    };
    // Appended as they are, without the test for a notice already waiting.
    const auto notice = [&](std::string_view key, std::string_view resource) {
        site.City().ListOneTimeEventData->emplace_back(
            localisation::ReplaceAll(site.T(key), "{Resources}", site.T(resource)));
    };
    for (const std::string_view resource : economy::TradeTables::BuildingNeedResource) {
        if (!Produces(resource, BuildingName)) continue;
        const int32_t count = ResourceCount(site.Map(), resource);
        if (count == 0) {
            notice(texts::kNoResource, resource);
            continue;
        }
        int32_t number = 0;
        bool foundFree = false;
        for (const state::Ref<state::TileData>& tile : site.Map().TileDataList.Get()) {
            if (!tile || tile->ResourceType != resource) continue;
            ++number;
            if (tile->BlockType == "none") {
                focus(*tile);
                foundFree = true;
                break;
            }
            // Reached only while every tile so far is occupied. With a count of 3 and all three
            // built on, the third is focused, its id is kept, and the notice below still follows.
            if (number == count) focus(*tile);
        }
        // A free tile ends the search at once, without a notice or a look at further resources.
        if (foundFree) return focused;
        notice(texts::kAllResourceTaken, resource);
    }
    return focused;
}

}  // namespace veltrane::construction
