#pragma once

#include "map/tile_grid.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltrane::map {

// Rings 1 to 5: the tiles within that many steps of a tile.
inline constexpr int32_t kRingCount = 5;

// For every tile id 0 to n - 1 and every ring 1 to 5, the ids within that ring, the tile itself
// included. All lists live in one array, so a lookup is two loads and a span.
class RangeTable {
public:
    int32_t TileCount() const { return tileCount_; }

    // The stored list; the same memory on every call. Ring and id must be in range.
    std::span<const int32_t> Ring(int32_t id, int32_t ring) const {
        const Slice slice = slices_[static_cast<size_t>(ring - 1) * static_cast<size_t>(tileCount_) + static_cast<size_t>(id)];
        return {ids_.data() + slice.begin, slice.count};
    }
    bool Holds(int32_t id, int32_t ring) const {
        return ring >= 1 && ring <= kRingCount && id >= 0 && id < tileCount_;
    }
    // Ids stored in one ring section, over all tiles.
    size_t IdCount(int32_t ring) const;

    // One ring-search per tile of the grid, whose ids must be 0 to n - 1.
    static std::optional<RangeTable> FromGrid(const TileGrid& grid);

    friend class RangeTableReader;

private:
    struct Slice {
        uint32_t begin = 0;
        uint32_t count = 0;
    };
    int32_t tileCount_ = 0;
    std::vector<Slice> slices_;  // ring-major: (ring - 1) * tileCount + id
    std::vector<int32_t> ids_;
};

// The resource name of a size's table: "TilesLinkMapData/Size{size}Data".
std::string RangeTableResourceName(int32_t size);

// The resource bytes: for rings 1 to 5 in turn, the record count, then per record the tile id,
// the id count and the ids, all 32-bit little-endian signed integers. Records in id order.
std::vector<std::byte> SerializeRangeTable(const RangeTable& table);

struct RangeTableParse {
    std::optional<RangeTable> table;
    std::string error;  // why the bytes were rejected, when table is empty
};

// Reads resource bytes as the table of a map with `tileCount` tiles. Accepted only when all five
// sections are there, each with one record per tile, every id in range, no tile twice in a
// section, no id twice in a list and every list holding its own tile. Bytes after the fifth
// section are ignored.
RangeTableParse ParseRangeTable(std::span<const std::byte> bytes, int32_t tileCount);

// The map size whose tile count the first section of resource bytes announces, if any.
std::optional<int32_t> RangeTableSizeGuess(std::span<const std::byte> bytes);

}  // namespace veltrane::map
