#pragma once

#include "game/game_context.h"
#include "state/game_data.h"
#include "state/system_data.h"
#include "state/tile_data.h"
#include "view/image_cache.h"
#include "view/map_cells.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace veltrane::view {

// What each map cell shows (BlockManager): its ground and district tint, its building and name,
// its crane and its alert icon. It runs when the passes, the tools and the switches call it.
class BlockManager {
public:
    BlockManager(game::GameContext& context, MapCells& cells, ImageCache& images)
        : context_(context), cells_(cells), images_(images) {}

    // A building's image changed after the map's first drawing: its appear animation plays.
    std::function<void(std::size_t cell)> onAppear;

    // Every tile again, in list order.
    void Update();
    // The ground and the district tint, then (once the scene is built) the building.
    void ChangeBlockLandImage(const state::TileData& tile);
    // The building, the crane and the alert icon.
    void RereshBuildingImage(const state::TileData& tile, bool SkipNoBuildTile);
    // The alert icon over the building.
    void GantanhaoCheck(const state::TileData& tile);

    // The upgrade icon of a zone kind shows for three more days; the date it shows until (an
    // unknown kind is added with 0).
    void Update_UpgradeIconShowTimeDic(std::string_view type);
    float Get_UpgradeIconShowTimeDic(std::string_view type);

private:
    state::GameData& City();
    state::SystemData& Settings();
    bool SceneBuilt();
    void StartCrane(MapCell& cell, state::TileData& tile);

    game::GameContext& context_;
    MapCells& cells_;
    ImageCache& images_;
};

}  // namespace veltrane::view
