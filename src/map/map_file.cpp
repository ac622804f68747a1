/*
 * Converts a MapFile to its little-endian bytes and back. Encoding appends each field to a Writer
 * and hands its buffer over at the end. Decoding moves a Reader's cursor through the same fields
 * in the same order, so a change to one sequence needs the matching change in the other. The
 * Reader keeps its first error, and every later read gives zero or an empty text, which lets the
 * decoder read on and decide at the end whether there is a map.
 */
#include "map/map_file.h"

#include "state/utf8.h"

#include <bit>

namespace veltrane::map {
namespace {

// A tile record is at least an id, two empty texts and four floats.
constexpr std::size_t kSmallestTileRecord = 4 + 1 + 1 + 4 * 4;

class Writer {
public:
    void Int32(std::int32_t value) { Uint32(std::uint32_t(value)); }
    void Float(float value) { Uint32(std::bit_cast<std::uint32_t>(value)); }
    void Text(const std::string& text) {
        // The length goes first, seven bits a byte with the low group leading; a set high bit
        // means another byte follows. A text of 300 bytes gets the prefix 0xAC 0x02, an empty one
        // a single 0.
        for (std::uint32_t n = std::uint32_t(text.size()); ; n >>= 7) {
            const std::uint8_t group = n & 0x7f;
            if (n < 0x80) {
                bytes_.push_back(group);
                break;
            }
            bytes_.push_back(group | 0x80);
        }
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Uint32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(std::uint8_t(value >> shift));
    }
    std::vector<std::uint8_t> bytes_;
};

// The span is borrowed, so the bytes must outlive the reader. The cursor moves only after a check
// against Left(), which keeps it within the span and the subtraction in Left() from wrapping.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }
    const std::string& Error() const { return error_; }
    bool Failed() const { return !error_.empty(); }

    std::int32_t Int32(const char* field) {
        std::uint32_t value = 0;
        if (!Need(4, field)) return 0;
        for (int k = 0; k < 4; ++k) value |= std::uint32_t(bytes_[at_ + k]) << (8 * k);
        at_ += 4;
        return std::int32_t(value);
    }
    // A failed read yields the bits 0, which is 0.0f.
    float Float(const char* field) { return std::bit_cast<float>(Int32(field)); }

    std::string Text(const char* field) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            if (!Need(1, field)) return {};
            const std::uint8_t b = bytes_[at_++];
            // Five groups hold 35 bits; a length must fit a non-negative int32.
            if (group == 4 && b > 0x07) {
                Fail(field, "has a malformed length");
                return {};
            }
            // The check above also refuses a fifth byte with its high bit set, so the loop ends
            // there at the latest and the shift stays at 28 or less.
            length |= std::uint32_t(b & 0x7f) << (7 * group);
            if (!(b & 0x80)) break;
        }
        if (length > Left()) {
            Fail(field, "is longer than the bytes left");
            return {};
        }
        std::string text = state::ValidUtf8({reinterpret_cast<const char*>(bytes_.data() + at_), length});
        // Advances by the stored length, not by text.size(), because replacing bad bytes can
        // change the size of the text.
        at_ += length;
        return text;
    }

    void Fail(const char* field, const char* what) {
        // Later failures follow from the first, so only the first is kept.
        if (error_.empty()) error_ = std::string(field) + " " + what;
    }

private:
    bool Need(std::size_t n, const char* field) {
        if (Failed()) return false;
        if (Left() < n) {
            Fail(field, "is cut off: the file ends early");
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

std::vector<std::uint8_t> EncodeMapFile(const MapFile& map) {
    Writer w;
    w.Int32(kMapFileVersion);
    w.Int32(std::int32_t(map.tiles.size()));
    for (const MapFileTile& tile : map.tiles) {
        w.Int32(tile.id);
        w.Text(tile.terrainType);
        w.Text(tile.resourceType);
        w.Float(tile.posX);
        w.Float(tile.posY);
        w.Float(tile.corX);
        w.Float(tile.corY);
    }
    w.Int32(map.mapId);
    w.Text(map.mapName);
    w.Text(map.mapFileName);
    for (std::int32_t value : {map.size, map.plantCount, map.mountainCount, map.seaCount, map.oilCount,
                               map.ironCount, map.siliconCount}) {
        w.Int32(value);
    }
    return w.Take();
}

MapFileDecoding DecodeMapFile(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    MapFile map;
    map.version = r.Int32("the version");
    const std::int32_t count = r.Int32("the tile count");
    if (!r.Failed() && count > 0) {
        // Checked before reserving. A record takes at least 22 bytes, so with 220 bytes left a
        // count of 10 passes and 11 fails. A count of zero or less skips this and the loop.
        if (std::size_t(count) > r.Left() / kSmallestTileRecord) {
            r.Fail("the tile count", "promises more tiles than the file holds");
        } else {
            map.tiles.reserve(std::size_t(count));
        }
    }
    for (std::int32_t i = 0; i < count && !r.Failed(); ++i) {
        MapFileTile tile;
        tile.id = r.Int32("a tile id");
        tile.terrainType = r.Text("a tile terrain");
        tile.resourceType = r.Text("a tile resource");
        tile.posX = r.Float("a tile position");
        tile.posY = r.Float("a tile position");
        tile.corX = r.Float("a tile column");
        tile.corY = r.Float("a tile row");
        map.tiles.push_back(std::move(tile));
    }
    map.mapId = r.Int32("the map id");
    map.mapName = r.Text("the map name");
    map.mapFileName = r.Text("the map file name");
    map.size = r.Int32("the map size");
    map.plantCount = r.Int32("the plain count");
    map.mountainCount = r.Int32("the mountain count");
    map.seaCount = r.Int32("the sea count");
    if (map.version > 1) {
        map.oilCount = r.Int32("the oil count");
        map.ironCount = r.Int32("the iron count");
        map.siliconCount = r.Int32("the silicon count");
    }
    // The last tile may be half read after a failure, so the whole map is dropped.
    if (r.Failed()) return {std::nullopt, r.Error()};
    return {std::move(map), {}};
}

}  // namespace veltrane::map
