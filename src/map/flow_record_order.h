#pragma once

#include "state/ordered_map.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace veltrane::map {

using FlowEntries = state::OrderedMap<int32_t, float>;

// The places that removals leave in the flow records. A record enumerates in the order its keys
// were added; a removed key leaves its place vacant, and the next new key takes the most
// recently vacated place before any key is appended. Clearing a record forgets its places, and a
// record read from a save has none. The saved records hold only their entries; the places are
// kept here, per tile index and record, for the running city only. A record changed from outside
// (its length no longer what was noted) loses its places.
class FlowRecordOrder {
public:
    // Adds a key the record does not hold.
    void Insert(std::optional<size_t> tile, size_t record, FlowEntries& entries, int32_t key, float value);
    // Removes the key, leaving its place vacant; false when the record lacks it.
    bool Erase(std::optional<size_t> tile, size_t record, FlowEntries& entries, int32_t key);
    // Removes every entry of zero or less in one pass, leaving their places vacant as Erase does
    // one key after another in the record's order; the keys removed, in that order.
    std::vector<int32_t> EraseSpent(std::optional<size_t> tile, size_t record, FlowEntries& entries);
    // Empties the record and forgets its places.
    void Clear(std::optional<size_t> tile, size_t record, FlowEntries& entries);
    // The records of two tiles changed places (their contents were exchanged): so do the places.
    void SwapTiles(size_t a, size_t b);

private:
    struct Layout {
        std::vector<uint8_t> live;     // one per place: 1 when an entry stands there
        std::vector<uint32_t> vacant;  // vacated places, the most recent last
        size_t liveCount = 0;
    };
    static uint64_t Key(size_t tile, size_t record) { return static_cast<uint64_t>(tile) * 16 + record; }

    std::unordered_map<uint64_t, Layout> layouts_;
};

}  // namespace veltrane::map
