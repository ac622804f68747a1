#pragma once

#include "assets/atlas_index.h"
#include "engine/image.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::view {

// The atlases under the assets folder (Sprites/AtlasIndex.txt and its pages), read, checked and
// decoded, each page on a thread of its own. Nothing here touches an engine, so a run may read them
// on a worker thread while its window opens.
struct SpriteAtlases {
    std::optional<assets::AtlasIndex> index;
    std::vector<std::shared_ptr<const engine::Image>> pages;
    std::string error;  // why nothing can be registered, when there is no index
};
SpriteAtlases ReadSpriteAtlases(const std::filesystem::path& assets);

// Registers every sprite of read atlases with the engine's sprite registry, by the names the game
// asks for ("Building/Res1_2", "Map/Plain", "Icon/BigMap/Star"). The error, or "" once they are all
// in; a damaged index or a page that does not match it registers nothing.
std::string AddSpriteAtlases(engine::SpriteRegistry& sprites, const SpriteAtlases& read);

// Both at once.
std::string LoadSpriteAtlases(engine::SpriteRegistry& sprites, const std::filesystem::path& assets);

// The sprite lookups of the resource kit (FindResource, ImageCache) over the engine's registry:
// images by path, icons from the three icon folders, building and map sprites by name, terrains
// by their ground image. A name without a sprite gives null, and is remembered as such.
class ImageCache {
public:
    explicit ImageCache(const engine::SpriteRegistry& sprites) : sprites_(sprites) {}

    // FindResource.Image: the sprite at the path ("Map/Plain").
    const engine::Sprite* Image(std::string_view path);
    // ImageCache.GetIcon: the first of "Icon/BigMap/", "Icon/MapEdit/", "Icon/UI/" + name.
    const engine::Sprite* GetIcon(std::string_view name);
    // ImageCache.GetBuildingImage: "Building/" + name.
    const engine::Sprite* GetBuildingImage(std::string_view name);
    // ImageCache.GetMapSprite: "Map/" + name.
    const engine::Sprite* GetMapSprite(std::string_view name);
    // FindResource.TerrainTileImage: "Map/" + NoneImage for the terrain "None", the "V2" picture of
    // a mountain, "Map/" + the terrain otherwise.
    const engine::Sprite* TerrainTileImage(std::string_view TerrainName, std::string_view NoneImage);

private:
    const engine::Sprite* Cached(std::map<std::string, const engine::Sprite*, std::less<>>& cache, std::string_view key,
                                 std::string_view path);

    const engine::SpriteRegistry& sprites_;
    // Each lookup is kept by the name it was asked with, so a hit builds no path.
    std::map<std::string, const engine::Sprite*, std::less<>> images_;
    std::map<std::string, const engine::Sprite*, std::less<>> icons_;
    std::map<std::string, const engine::Sprite*, std::less<>> buildings_;
    std::map<std::string, const engine::Sprite*, std::less<>> mapSprites_;
    std::map<std::string, const engine::Sprite*, std::less<>> terrains_;
};

}  // namespace veltrane::view
