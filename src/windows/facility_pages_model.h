#pragma once

#include "construction/terrain_facilities.h"
#include "construction/worksite.h"
#include "state/tile_data.h"
#include "tables/table_value.h"

#include <string>
#include <vector>

namespace veltrane::windows {

// The facilities page of the tile window (FacilitiesPageClass): the count against the slots, one
// line per facility and one add line per free slot.
struct FacilitiesPage {
    std::string countLine;  // "{0}/{1}"
    std::vector<std::string> facilities;
    int32_t freeSlots = 0;
};
FacilitiesPage FacilitiesPageOf(const state::TileData& tile);

// The facility window's category lines for the tile (FacilitiesBuildWindowClass): of the
// catalogue's categories, in order, only "Administration" on the city hall and every other one
// elsewhere.
std::vector<std::string> FacilityCategories(const construction::Worksite& site, const state::TileData& tile);

// One line of the facility window (FacilitiesBuildWindowClass): "{0}({1}{2})", the translated
// name, "本地块拥有:" and how often the tile holds it; its description and its price line.
struct FacilityLine {
    std::string name;
    std::string label;
    std::string description;
    std::string costLabel;
    float price = 0;
};
std::vector<FacilityLine> FacilityLines(const construction::Worksite& site, const state::TileData& tile);

// The jobs, power and water line of a catalogue record (GeneraCostText).
std::string GeneraCostText(const construction::Worksite& site, const tables::TableRecord& BuildingData, bool IsHor,
                           bool Jobs, bool Power, bool Water);

// The dock, buoy or tunnel page for the tile: its question, and the button (none while locked).
struct TerrainPage {
    std::string facility;
    std::string question;
    std::string buttonLabel;
    bool build = false;
    bool buttonShown = false;
};
// The page that fits the tile's terrain, if any.
std::optional<TerrainPage> TerrainPageOf(const construction::Worksite& site, const state::TileData& tile);

}  // namespace veltrane::windows
