#pragma once

#include "city_fixture.h"
#include "map/effect_tool_v2.h"
#include "map/map_hooks.h"
#include "map/map_objects.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::map::testing {

// A view that also counts the ground redraws.
class RedrawCountingView : public RecordingView {
public:
    void ChangeBlockLandImage(const state::TileData& tile) override { redrawn.push_back(tile.ID); }
    std::vector<int32_t> redrawn;
};

// A fixture city with the effect rules over it; research effects come from `research`.
class EffectCity : public FixtureCity {
public:
    explicit EffectCity(std::vector<std::string> picture) : FixtureCity(std::move(picture)) {
        GeneraTerrainEffect(*grid);
        economy.ResearchEffect = [this](std::string_view name) {
            auto it = std::ranges::find_if(research, [name](const auto& r) { return r.first == name; });
            return it == research.end() ? 0.0f : it->second;
        };
    }

    // A block placed and finished on the tile at (x, y).
    state::TileData& Place(int32_t x, int32_t y, std::string_view type, std::string_view wealth = "") {
        state::TileData& tile = At(x, y);
        tile.BlockType = type;
        tile.WealthLevel = wealth;
        effects.CalEffect(tile, true);
        return tile;
    }
    // The block on the tile at (x, y) cleared again.
    void Clear(int32_t x, int32_t y) {
        state::TileData& tile = At(x, y);
        effects.CalEffect(tile, false);
        tile.BlockType = "none";
        tile.WealthLevel = "";
        effects.TileEffectUpdate(tile);
    }

    static int Count(const state::TileData& tile, std::string_view name) {
        return static_cast<int>(std::ranges::count_if(tile.GuihuaSpecialEffectList.Get(),
                                                       [name](const state::Text& t) { return t == name; }));
    }
    // How many tiles of the map hold the name.
    int Covered(std::string_view name) const {
        int covered = 0;
        for (const state::Ref<state::TileData>& tile : *city.mapData->TileDataList) covered += Count(*tile, name) > 0;
        return covered;
    }

    std::vector<std::pair<std::string, float>> research;
    EconomyQueries economy;
    RedrawCountingView redraws;
    EffectTool_V2 effects{city, *grid, ranges, redraws, economy};
};

// 25 columns by 13 rows of plain land: room for five rings around the middle (12, 6).
inline std::vector<std::string> PlainPicture(int columns = 25, int rows = 13) {
    return std::vector<std::string>(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '.'));
}

}  // namespace veltrane::map::testing
