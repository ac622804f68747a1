#pragma once

#include "game/command.h"
#include "state/tile_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::construction {

class Worksite;

// The city-hall page (GovPageClass) and the zone page (GuihuaPageClass) of the tile window.
struct CityHall {
    // The tutorial map's marked tile for the city hall.
    static constexpr int32_t TutorialTileID = 927;

    // Why the city hall cannot be founded on the tile now, or nothing.
    static std::optional<game::Refusal> CreateGovRefusal(const Worksite& site, int32_t tileId);
    // Founds the city hall, free of charge; a tile that holds anything is cleared first through
    // the exchange engine, as every placement does.
    static void CreateGov(Worksite& site, state::TileData& tile);
};

struct ZonePage {
    // A density level by name: 2 "中", 3 "高", 4 "超高", any other "低", translated.
    static std::string BlockLevelToCNStr(const Worksite& site, int32_t level);

    // The page's cost line: left as it was for an empty tile and the city hall, hidden for a
    // zone, else a hundredth of the catalogue cost.
    enum class CostLine { Unchanged, Hidden, Shown };
    struct Cost {
        CostLine line;
        float value;
    };
    static Cost CostOf(std::string_view BlockType);
};

}  // namespace veltrane::construction
