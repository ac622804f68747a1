/*
 * Reads the sprite atlases from disk, registers their regions and answers lookups by name.
 * ReadSpriteAtlases hands over an index only when every page was good, AddSpriteAtlases turns it
 * into registry entries, and ImageCache asks the registry and remembers the answers. Misses are
 * remembered as null with no way to reset them, so the atlases must be registered before the first
 * lookup of their names.
 */
#include "view/image_cache.h"

#include "assets/asset_names.h"
#include "assets/atlas_index.h"
#include "engine/files.h"
#include "engine/png.h"

#include <future>
#include <memory>
#include <vector>

namespace veltrane::view {

SpriteAtlases ReadSpriteAtlases(const std::filesystem::path& assetFolder) {
    SpriteAtlases read;
    const std::optional<std::vector<std::uint8_t>> indexBytes = engine::ReadFileBytes(assetFolder / assets::kAtlasIndexFile);
    if (!indexBytes) {
        read.error = "cannot read " + (assetFolder / assets::kAtlasIndexFile).string();
        return read;
    }
    assets::AtlasIndexParse parsed = assets::ParseAtlasIndex(*indexBytes);
    if (!parsed.index) {
        read.error = std::string(assets::kAtlasIndexFile) + ": " + parsed.error;
        return read;
    }
    // The pages are independent and their decoding is most of the reading: one thread each.
    struct Page {
        std::shared_ptr<const engine::Image> image;
        std::string error;
    };
    std::vector<std::future<Page>> pages;
    for (const assets::AtlasPage& page : parsed.index->Pages()) {
        // The task refers to assetFolder and the page entry without copying them, so both must
        // stay alive until get() below has returned.
        pages.push_back(std::async(std::launch::async | std::launch::deferred, [&assetFolder, &page]() -> Page {
            const std::filesystem::path file = assetFolder / assets::kSpriteFolder / page.file;
            const std::optional<std::vector<std::uint8_t>> png = engine::ReadFileBytes(file);
            if (!png) return {nullptr, "cannot read " + file.string()};
            if (!assets::PageMatches(page, *png)) return {nullptr, page.file + " does not belong to the atlas index"};
            std::optional<engine::Image> image = engine::LoadPng(*png);
            // Sprite regions are given in the index's coordinates, so a page of another size would
            // have the wrong areas cut from it.
            if (!image || image->width != page.width || image->height != page.height) {
                return {nullptr, "cannot decode " + page.file};
            }
            return {std::make_shared<const engine::Image>(std::move(*image)), ""};
        }));
    }
    // Collected in launch order, so pages[i] belongs to page i of the index even if it finished
    // late; a failed page leaves null in its place. The first error in that order is kept, and the
    // remaining tasks are still waited for.
    for (std::future<Page>& future : pages) {
        Page page = future.get();
        if (read.error.empty() && !page.error.empty()) read.error = std::move(page.error);
        read.pages.push_back(std::move(page.image));
    }
    if (read.error.empty()) read.index = std::move(parsed.index);
    return read;
}

std::string AddSpriteAtlases(engine::SpriteRegistry& sprites, const SpriteAtlases& read) {
    if (!read.index) return read.error;
    for (const assets::AtlasSprite& s : read.index->Sprites()) {
        sprites.AddRegion(s.name, read.pages[static_cast<std::size_t>(s.page)],
                          {float(s.x), float(s.y), float(s.width), float(s.height)}, {s.pivotX, s.pivotY},
                          s.pixelsPerUnit);
    }
    return "";
}

std::string LoadSpriteAtlases(engine::SpriteRegistry& sprites, const std::filesystem::path& assetFolder) {
    return AddSpriteAtlases(sprites, ReadSpriteAtlases(assetFolder));
}

const engine::Sprite* ImageCache::Cached(std::map<std::string, const engine::Sprite*, std::less<>>& cache,
                                         std::string_view key, std::string_view path) {
    const auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    // Contains is asked first so that an absent path is stored as null, whatever Find would do
    // with it.
    const engine::Sprite* sprite = sprites_.Contains(path) ? sprites_.Find(path) : nullptr;
    cache.emplace(std::string(key), sprite);
    return sprite;
}

const engine::Sprite* ImageCache::Image(std::string_view path) { return Cached(images_, path, path); }

const engine::Sprite* ImageCache::GetIcon(std::string_view name) {
    const auto found = icons_.find(name);
    if (found != icons_.end()) return found->second;
    const engine::Sprite* sprite = nullptr;
    // Order decides: a name present in several folders gives the sprite of the first one.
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

// The map is searched here first so that a hit does not build the path. On a miss "Res1_2" is
// looked up as "Building/Res1_2" and stored under "Res1_2".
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
    // Not stored in terrains_, because the answer depends on NoneImage: one entry for "None" would
    // give the first picture to later calls asking for another.
    if (TerrainName == "None") return GetMapSprite(NoneImage);
    const auto found = terrains_.find(TerrainName);
    if (found != terrains_.end()) return found->second;
    // "SnowMountain" is looked up as "Map/SnowMountainV2", while terrains_ keeps the result under
    // "SnowMountain".
    const std::string picture =
        TerrainName.find("Mountain") != std::string_view::npos ? std::string(TerrainName) + "V2" : std::string(TerrainName);
    const engine::Sprite* sprite = GetMapSprite(picture);
    terrains_.emplace(std::string(TerrainName), sprite);
    return sprite;
}

}  // namespace veltrane::view
