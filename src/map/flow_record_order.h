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
    // No removal may be put off then.
    void SwapTiles(size_t a, size_t b);

    // Puts off removing the key until Settle, or until the record is next changed here: a pass
    // that takes many keys from one record then removes them in one sweep, leaving their places
    // vacant as Erase does one call after another. Until then the record still shows the key, so
    // the caller must not look it up again; true when the record holds it.
    bool EraseLater(std::optional<size_t> tile, size_t record, FlowEntries& entries, int32_t key);
    // Carries out every removal put off.
    void Settle();

private:
    struct Layout {
        std::vector<uint8_t> live;     // one per place: 1 when an entry stands there
        std::vector<uint32_t> vacant;  // vacated places, the most recent last
        size_t liveCount = 0;
    };
    // The keys put off for one record, in the order asked.
    struct Pending {
        std::optional<size_t> tile;
        size_t record;
        FlowEntries* entries;
        std::vector<std::pair<int32_t, size_t>> keys;  // with the position each had when asked
    };
    static uint64_t Key(size_t tile, size_t record) { return static_cast<uint64_t>(tile) * 16 + record; }
    // The record's place layout, started afresh when the record was changed from outside.
    Layout& LayoutOf(size_t tile, size_t record, const FlowEntries& entries);
    // Removes the keys the record holds, in the given order; the first of repeated keys counts.
    void EraseKeys(const Pending& pending);
    // Carries out the removals put off for the record, before it changes.
    void SettleRecord(const FlowEntries& entries);

    std::unordered_map<uint64_t, Layout> layouts_;
    std::vector<Pending> pending_;
    std::unordered_map<const FlowEntries*, size_t> pendingAt_;  // the record's place in pending_
};

}  // namespace veltrane::map
