#pragma once

#include "map/city_map.h"
#include "map/tile_bit_set.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrane::map {

// Every tile's reach list (TileData.CanReachTilesID) as a bit set, so that "can this tile reach
// that one" costs constant time. The lists stay the saved form; the sets follow them. The reach
// operations of this folder keep both in step; a list that anything else replaces or resizes is
// noticed at the next question and its set rebuilt. Ids that are not tiles of the map are never
// members.
class ReachSets {
public:
    explicit ReachSets(const CityMap& map);

    // Whether the tile at index `from` holds the id in its reach list.
    bool Holds(size_t from, int32_t id);
    bool HoldsIndex(size_t from, size_t to) { return Current(from).Test(to); }
    // The set of the tile at `from`, brought in step with its list first.
    const TileBitSet& Of(size_t from) { return Current(from); }

    // Installs a set built together with the tile's new list (swapped in, not copied).
    void Adopt(size_t index, TileBitSet& bits);
    // Gives the tile at `to` a copy of the set of the tile at `from`, whose list it just copied.
    void CopyInto(size_t to, size_t from);
    // Rebuilds the tile's set from its list.
    void Rebuild(size_t index);

private:
    struct Entry {
        TileBitSet bits;
        const int32_t* data = nullptr;  // the list's storage and length when the set was made
        size_t size = 0;
    };
    TileBitSet& Current(size_t index);
    void Stamp(size_t index);

    const CityMap& map_;
    std::vector<Entry> entries_;
};

}  // namespace veltrane::map
