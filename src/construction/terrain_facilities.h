#pragma once

#include "game/command.h"
#include "state/tile_data.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace veltrane::construction {

class Worksite;

// The dock, buoy and tunnel pages of the tile window (SeaPageClass, BuoyPageClassClass,
// MountainPageClass): one question and one button, building the terrain facility when the tile
// lacks it and its research is done, removing it when the tile has it.
struct TerrainFacilities {
    struct Page {
        std::string_view facility;
        // The terrain a tile must have for the page ("Mountain" matches every mountain kind).
        std::string_view terrain;
        // The amounts the questions name, which are the amounts charged.
        float buildPrice;
        float removePrice;
        std::string_view lockedQuestion;
        std::string_view buildQuestion;
        std::string_view removeQuestion;
        // After a build or removal: every window closes, or the page goes one step back.
        bool closesAllWindows;
    };
    static const std::array<Page, 3> Pages;
    static const Page* FindPage(std::string_view facility);

    // What the page shows for the tile: removal when it has the facility (even without the
    // research), building once the research is done, else the locked question without a button.
    enum class Offer { Remove, Build, Locked };
    static Offer OfferOf(const Worksite& site, const state::TileData& tile, const Page& page);

    // Why the page's button cannot act on the tile now, or nothing.
    static std::optional<game::Refusal> ActRefusal(const Worksite& site, int32_t tileId, std::string_view facility, bool build);
    // The button: builds or removes the facility for its price.
    static void Act(Worksite& site, state::TileData& tile, std::string_view facility, bool build);
    // What building or removing the facility charges (nothing while facilities are free).
    static float ActPrice(const Worksite& site, std::string_view facility, bool build);
};

}  // namespace veltrane::construction
