#pragma once

#include "game/game_context.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::windows {

// What a refresh of the same selection keeps shown above the dimmed map: the tile's own copy
// and, with the traffic view on, the lines and end copies of its switched-on trips.
std::set<std::string> TrafficKeepSet(const state::GameData& city, const state::TileData& tile, bool trafficView);

// What the tile window draws on the map for its selection (the window's BlackMask, GridNodeCopy
// and trip lines), through the map view's copies; nothing while the scene has no map view.
class TileHighlight {
public:
    explicit TileHighlight(game::GameContext& context);

    // One refresh on the selected tile. A new selection plays the tile's sound, lets its job
    // counts fall at the next job pass and lifts a new copy; the same one hides what it does not keep.
    void Refresh(state::TileData& tile, bool newSelection, bool trafficView, bool inBuildPage);
    // The trip lines of the selected tile; false (the traffic view goes off) without a tile.
    bool ShowTrafficFlow(const state::TileData* tile);
    // The selected tile's reach outlined in white (GridWindowClass.ShowBorder): the edges of its
    // border tiles that face a tile it cannot reach, on copies of them through which the dimmed
    // map shows. Drawn again on every refresh of the information page, whose copies it keeps.
    void ShowReachBorder(const state::TileData& tile);
    // No tile is selected any more: the dimming and every copy go.
    void Hide();

    // The selection's sound; the sound-effect player's block-type clip until replaced.
    std::function<void(std::string_view blockType)> playSound;
    std::optional<int32_t> GridNodeCopy() const { return gridNodeCopy_; }

private:
    void NewSelection(state::TileData& tile);
    void SameSelection(const state::TileData& tile, bool trafficView, bool inBuildPage);

    game::GameContext& context_;
    std::optional<int32_t> gridNodeCopy_;
};

}  // namespace veltrane::windows
