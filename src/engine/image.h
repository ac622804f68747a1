#pragma once

#include "engine/log.h"
#include "engine/math.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veltrane::engine {

// An RGBA image in memory, 8 bits a channel, rows top to bottom; pixel = R | G << 8 | B << 16 | A << 24.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    // The pixels of row y from column x on.
    const std::uint32_t* Row(int x, int y) const { return pixels.data() + std::size_t(y) * width + x; }
};

constexpr std::uint32_t PackRGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
}

// A region of a shared image, placed in the world by its pivot (0..1 of the region,
// origin bottom-left) and its pixels per world unit.
struct Sprite {
    std::string name;
    std::shared_ptr<const Image> image;
    Rect region;  // pixels of `image`, y down
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    Vec2 WorldSize() const { return {region.width / pixelsPerUnit, region.height / pixelsPerUnit}; }
};

// Sprites by name; filled by the procedural generators and by image files loaded from assets.
class SpriteRegistry {
public:
    // A missing sprite is told to `log`, the engine's that holds the registry; to the console without one.
    explicit SpriteRegistry(const EngineLog* log = nullptr) : log_(log) {}
    // A name already held keeps its Sprite object (pointers to it stay valid) with the new contents.
    const Sprite* Add(Sprite sprite);
    // A named region of a texture (an atlas page), placed by its pivot at so many pixels per unit.
    const Sprite* AddRegion(std::string name, std::shared_ptr<const Image> texture, Rect region, Vec2 pivot,
                            float pixelsPerUnit) {
        return Add(Sprite{std::move(name), std::move(texture), region, pivot, pixelsPerUnit});
    }
    // Null for a name it does not hold, logged once per name; never throws.
    const Sprite* Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    std::size_t Size() const { return sprites_.size(); }

private:
    const EngineLog* log_;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Sprite>, Hash, std::equal_to<>> sprites_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace veltrane::engine
