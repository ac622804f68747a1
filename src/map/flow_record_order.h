#pragma once

#include "state/ordered_map.h"
#include "state/value_kinds.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace veltrane::map {

using FlowEntries = state::OrderedMap<int32_t, float>;
// The places of a tile's flow records, kept with the tile (so a save holds them): under a
// record's position, its count of places and then its vacated places, the most recent last. A
// record without vacated places has no entry.
using RecordPlaces = state::Map<int32_t, state::List<int32_t>>;

// Where one record's places are kept: its tile's places and the record's position there. A
// record off the map has none.
struct PlacesOf {
    RecordPlaces* places = nullptr;
    int32_t record = 0;
};

// The places that removals leave in the flow records. A record enumerates in the order its keys
// were added; a removed key leaves its place vacant, and the next new key takes the most
// recently vacated place before any key is appended. Clearing a record forgets its places. A
// city read from a save goes on with the places its save holds, so a run resumed from it keeps
// the order of the run played straight through; an older save holds none. A record changed from
// outside (its length no longer what its places tell) loses its places.
class FlowRecordOrder {
public:
    // Adds a key the record does not hold.
    void Insert(PlacesOf at, FlowEntries& entries, int32_t key, float value);
    // Removes the key, leaving its place vacant; false when the record lacks it.
    bool Erase(PlacesOf at, FlowEntries& entries, int32_t key);
    // Removes every entry of zero or less in one pass, leaving their places vacant as Erase does
    // one key after another in the record's order; the keys removed, in that order.
    std::vector<int32_t> EraseSpent(PlacesOf at, FlowEntries& entries);
    // Empties the record and forgets its places.
    void Clear(PlacesOf at, FlowEntries& entries);

    // Puts off removing the key until Settle, or until the record is next changed here: a pass
    // that takes many keys from one record then removes them in one sweep, leaving their places
    // vacant as Erase does one call after another. Until then the record still shows the key, so
    // the caller must not look it up again; true when the record holds it.
    bool EraseLater(PlacesOf at, FlowEntries& entries, int32_t key);
    // Carries out every removal put off.
    void Settle();

private:
    // The keys put off for one record, in the order asked.
    struct Pending {
        PlacesOf at;
        FlowEntries* entries;
        std::vector<std::pair<int32_t, size_t>> keys;  // with the position each had when asked
    };
    // Removes the keys the record holds, in the given order; the first of repeated keys counts.
    static void EraseKeys(const Pending& pending);
    // Carries out the removals put off for the record, before it changes.
    void SettleRecord(const FlowEntries& entries);

    std::vector<Pending> pending_;
    std::unordered_map<const FlowEntries*, size_t> pendingAt_;  // the record's place in pending_
};

}  // namespace veltrane::map
