#include "view/image_cache.h"

#include "assets/asset_names.h"
#include "assets/atlas_index.h"
#include "engine/files.h"
#include "engine/png.h"

#include <memory>
#include <vector>

namespace veltrane::view {

std::string LoadSpriteAtlases(engine::SpriteRegistry& sprites, const std::filesystem::path& assetFolder) {
    const std::optional<std::vector<std::uint8_t>> indexBytes = engine::ReadFileBytes(assetFolder / assets::kAtlasIndexFile);
    if (!indexBytes) return "cannot read " + (assetFolder / assets::kAtlasIndexFile).string();
    assets::AtlasIndexParse parsed = assets::ParseAtlasIndex(*indexBytes);
    if (!parsed.index) return std::string(assets::kAtlasIndexFile) + ": " + parsed.error;
    std::vector<std::shared_ptr<const engine::Image>> pages;
    for (const assets::AtlasPage& page : parsed.index->Pages()) {
        const std::filesystem::path file = assetFolder / assets::kSpriteFolder / page.file;
        const std::optional<std::vector<std::uint8_t>> png = engine::ReadFileBytes(file);
        if (!png) return "cannot read " + file.string();
        if (!assets::PageMatches(page, *png)) return page.file + " does not belong to the atlas index";
        std::optional<engine::Image> image = engine::LoadPng(*png);
        if (!image || image->width != page.width || image->height != page.height) return "cannot decode " + page.file;
        pages.push_back(std::make_shared<const engine::Image>(std::move(*image)));
    }
    for (const assets::AtlasSprite& s : parsed.index->Sprites()) {
        sprites.AddRegion(s.name, pages[static_cast<std::size_t>(s.page)],
                          {float(s.x), float(s.y), float(s.width), float(s.height)}, {s.pivotX, s.pivotY},
                          s.pixelsPerUnit);
    }
    return "";
}

const engine::Sprite* ImageCache::Cached(std::map<std::string, const engine::Sprite*, std::less<>>& cache,
                                         std::string_view key, std::string_view path) {
    const auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    const engine::Sprite* sprite = sprites_.Contains(path) ? sprites_.Find(path) : nullptr;
    cache.emplace(std::string(key), sprite);
    return sprite;
}

const engine::Sprite* ImageCache::Image(std::string_view path) { return Cached(images_, path, path); }

const engine::Sprite* ImageCache::GetIcon(std::string_view name) {
    const auto found = icons_.find(name);
    if (found != icons_.end()) return found->second;
    const engine::Sprite* sprite = nullptr;
    for (std::string_view folder : assets::kIconFolders) {
        const std::string path = std::string(folder) + "/" + std::string(name);
        if (sprites_.Contains(path)) {
            sprite = sprites_.Find(path);
            break;
        }
    }
    icons_.emplace(std::string(name), sprite);
    return sprite;
}

const engine::Sprite* ImageCache::GetBuildingImage(std::string_view name) {
    const auto found = buildings_.find(name);
    if (found != buildings_.end()) return found->second;
    return Cached(buildings_, name, "Building/" + std::string(name));
}

const engine::Sprite* ImageCache::GetMapSprite(std::string_view name) {
    const auto found = mapSprites_.find(name);
    if (found != mapSprites_.end()) return found->second;
    return Cached(mapSprites_, name, "Map/" + std::string(name));
}

const engine::Sprite* ImageCache::TerrainTileImage(std::string_view TerrainName, std::string_view NoneImage) {
    if (TerrainName == "None") return GetMapSprite(NoneImage);
    const auto found = terrains_.find(TerrainName);
    if (found != terrains_.end()) return found->second;
    const std::string picture =
        TerrainName.find("Mountain") != std::string_view::npos ? std::string(TerrainName) + "V2" : std::string(TerrainName);
    const engine::Sprite* sprite = GetMapSprite(picture);
    terrains_.emplace(std::string(TerrainName), sprite);
    return sprite;
}

}  // namespace veltrane::view
