#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::assets {

// One texture atlas: a PNG file beside the index, with its size in pixels and a hash of its bytes
// so that an atlas that does not belong to the index is noticed.
struct AtlasPage {
    std::string file;
    int width = 0;
    int height = 0;
    std::uint64_t byteCount = 0;
    std::uint64_t hash = 0;

    bool operator==(const AtlasPage&) const = default;
};

// A named rectangle of an atlas (pixels, origin top-left), placed in the world by its pivot
// (0..1 of the rectangle, origin bottom-left) at so many pixels per world unit. A fallback
// sprite stands in for a name that has no drawing of its own.
struct AtlasSprite {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    float pixelsPerUnit = 100;
    bool fallback = false;

    bool operator==(const AtlasSprite&) const = default;
};

class AtlasIndex {
public:
    AtlasIndex() = default;
    AtlasIndex(std::vector<AtlasPage> pages, std::vector<AtlasSprite> sprites);

    const std::vector<AtlasPage>& Pages() const { return pages_; }
    const std::vector<AtlasSprite>& Sprites() const { return sprites_; }
    // The sprite of that name, or null.
    const AtlasSprite* Find(std::string_view name) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasSprite> sprites_;
    std::map<std::string, std::size_t, std::less<>> byName_;
};

struct AtlasIndexParse {
    std::optional<AtlasIndex> index;
    std::string error;  // why the bytes were refused, when there is no index
};

// The index is text, one record a line, fields separated by tabs:
//   VeltraneAtlasIndex 1
//   page <file> <width> <height> <bytes> <hash, 16 hex digits>        (one line per atlas)
//   sprite <name> <page> <x> <y> <w> <h> <pivotX> <pivotY> <pixelsPerUnit> drawn|fallback
//   end <pages> <sprites>
// Nothing in it is trusted: every count, number and rectangle is checked, and a damaged or cut
// index is refused whole.
AtlasIndexParse ParseAtlasIndex(std::span<const std::uint8_t> bytes);
std::string FormatAtlasIndex(const AtlasIndex& index);

// The hash an index keeps of an atlas file (64-bit FNV-1a).
std::uint64_t AtlasFileHash(std::span<const std::uint8_t> bytes);
// Whether these are the bytes the index describes for the page.
bool PageMatches(const AtlasPage& page, std::span<const std::uint8_t> bytes);

}  // namespace veltrane::assets
