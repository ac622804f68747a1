/*
 * Works out crane heights from building pictures, either through a lookup the caller supplies or
 * through a registry filled from the atlas index. Both ways end in BuildTargetHeight, which names
 * the picture as BlockManager does when it starts a crane, so the two must keep the same arguments
 * and default height.
 */
#include "view/build_heights.h"

#include "assets/asset_names.h"
#include "assets/atlas_index.h"
#include "construction/crane.h"
#include "engine/files.h"
#include "view/building_image.h"

#include <memory>

namespace veltrane::view {

float BuildTargetHeight(const state::GameData& city, const state::TileData& tile,
                        const std::function<const engine::Sprite*(std::string_view)>& buildingImage) {
    const engine::Sprite* sprite = buildingImage(BuildingImage::CurrentBuildingImage(city, tile, "", true));
    return sprite ? sprite->WorldSize().y : construction::CraneRun::DefaultBuildTargetHeight;
}

std::function<float(const state::GameData&, const state::TileData&)> AtlasBuildTargetHeights(
    const std::filesystem::path& assetFolder) {
    // Shared ownership keeps the registry alive for as long as the returned function or a copy of
    // it exists; the index is read once, here.
    auto sprites = std::make_shared<engine::SpriteRegistry>();
    if (const std::optional<std::vector<std::uint8_t>> bytes = engine::ReadFileBytes(assetFolder / assets::kAtlasIndexFile)) {
        if (const assets::AtlasIndexParse parsed = assets::ParseAtlasIndex(*bytes); parsed.index) {
            // The regions alone: no page is decoded, nothing is drawn.
            const auto none = std::make_shared<const engine::Image>();
            for (const assets::AtlasSprite& s : parsed.index->Sprites()) {
                sprites->AddRegion(s.name, none, {float(s.x), float(s.y), float(s.width), float(s.height)}, {s.pivotX, s.pivotY},
                                   s.pixelsPerUnit);
            }
        }
    }
    return [sprites](const state::GameData& city, const state::TileData& tile) {
        return BuildTargetHeight(city, tile, [&sprites](std::string_view name) -> const engine::Sprite* {
            // Regions are stored under their full path, so "Res1_2" is looked up as
            // "Building/Res1_2". An absent name gives null, which becomes the default height.
            const std::string path = "Building/" + std::string(name);
            return sprites->Contains(path) ? sprites->Find(path) : nullptr;
        });
    };
}

}  // namespace veltrane::view
