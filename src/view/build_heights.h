#pragma once

#include "engine/image.h"
#include "state/game_data.h"
#include "state/tile_data.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace veltrane::view {

// How tall a tile's crane builds: the height of the picture the map shows of its building, so
// that a construction takes as long as the building is tall. `buildingImage` finds the picture
// of a building image name (null when there is none).
float BuildTargetHeight(const state::GameData& city, const state::TileData& tile,
                        const std::function<const engine::Sprite*(std::string_view)>& buildingImage);

// The same heights for a run without a map view, from the sprite atlases' index alone: a city
// played headless builds as long as in a window. Without a readable index, every crane builds
// to the default height.
std::function<float(const state::GameData&, const state::TileData&)> AtlasBuildTargetHeights(
    const std::filesystem::path& assetFolder);

}  // namespace veltrane::view
