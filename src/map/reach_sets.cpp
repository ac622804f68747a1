/*
 * Keeps a bit set beside each tile's reach list and rebuilds it when the list has changed.
 * Questions go through Current, which compares the list's storage address and length with those
 * noted by Stamp. Adopt and CopyInto stamp the list as it stands, so the new list must be in place
 * before they are called.
 */
#include "map/reach_sets.h"

namespace veltrane::map {

ReachSets::ReachSets(const CityMap& map) : map_(map), entries_(map.TileCount()) {
    for (size_t i = 0; i < entries_.size(); ++i) Rebuild(i);
}

bool ReachSets::Holds(size_t from, int32_t id) {
    const std::optional<size_t> to = map_.IndexOfId(id);
    return to && Current(from).Test(*to);
}

TileBitSet& ReachSets::Current(size_t index) {
    Entry& entry = entries_[index];
    const std::vector<int32_t>& list = map_.Tile(index).CanReachTilesID.Get();
    // An edit that keeps both the storage and the length is not noticed here; it has to be
    // followed by Adopt, CopyInto or Rebuild.
    if (entry.data != list.data() || entry.size != list.size()) Rebuild(index);
    return entry.bits;
}

void ReachSets::Stamp(size_t index) {
    const std::vector<int32_t>& list = map_.Tile(index).CanReachTilesID.Get();
    entries_[index].data = list.data();
    entries_[index].size = list.size();
}

void ReachSets::Adopt(size_t index, TileBitSet& bits) {
    swap(entries_[index].bits, bits);
    Stamp(index);
}

void ReachSets::CopyInto(size_t to, size_t from) {
    entries_[to].bits = Current(from);
    Stamp(to);
}

void ReachSets::Rebuild(size_t index) {
    Entry& entry = entries_[index];
    entry.bits = TileBitSet(map_.TileCount());
    for (const int32_t id : map_.Tile(index).CanReachTilesID.Get()) {
        if (const std::optional<size_t> member = map_.IndexOfId(id)) entry.bits.Set(*member);
    }
    Stamp(index);
}

}  // namespace veltrane::map
