#pragma once

#include "map/flow_key_sweep.h"
#include "map/flow_record_places.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace veltrane::map {

// The places that removals leave in the flow records. A record enumerates in the order its keys
// were added; a removed key leaves its place vacant, and the next new key takes the most
// recently vacated place before any key is appended. Clearing a record forgets its places. A
// city read from a save goes on with the places its save holds, so a run resumed from it keeps
// the order of the run played straight through; an older save holds none. A record changed from
// outside (its length no longer what its places tell) loses its places.
class FlowRecordOrder {
public:
    // From that many records with removals put off, Settle sweeps them on worker threads.
    explicit FlowRecordOrder(size_t parallelFrom = 1024) : parallelFrom_(parallelFrom) {}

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
    // the caller must not look it up again. The record is named by its slot; `recordAt()` gives
    // its places and entries (a std::pair) and is asked only for the first key put off from it,
    // so a pass touches each record once. A record without a slot loses the key at once.
    template <class RecordAt>
    void EraseLater(size_t slot, RecordAt&& recordAt, int32_t key) {
        if (slot < pendingAt_.size() && pendingAt_[slot] != 0) {
            pending_[pendingAt_[slot] - 1].keys.push_back(key);
            return;
        }
        const auto [at, entries] = recordAt();
        StartPending(at, *entries, key);
    }
    // Carries out the removals put off for the records sharing the record's place list, in the
    // order they were first put off: a pass that changes several records of one tile settles
    // them first, so the list keeps them in the order removals one after another give.
    void SettleRecordsOf(PlacesOf at);
    // Carries out every removal put off.
    void Settle();
    // The slots of the records that put-off removals took a key from since the last call.
    std::vector<size_t> TakeRecordsThatLostKeys() { return std::exchange(lostKeys_, {}); }

private:
    // The keys put off for one record, in the order asked.
    struct Pending {
        PlacesOf at;
        FlowEntries* entries;
        std::vector<int32_t> keys;
    };
    void StartPending(PlacesOf at, FlowEntries& entries, int32_t key);
    // Carries out the removals put off for the record, before it changes.
    void SettleRecord(PlacesOf at);
    // Sweeps the records on workers: a tile's records share its place lists, so one worker takes
    // all of them, in the order asked; tiles share nothing else.
    void SettleInParallel();
    // Carries out one record's removals with that sweep, naming the record among `lost` when it
    // lost a key.
    static void Sweep(const Pending& record, FlowKeySweep& sweep, std::vector<size_t>& lost);

    size_t parallelFrom_;
    std::vector<Pending> pending_;
    std::vector<uint32_t> pendingAt_;  // by slot: 1 + the record's place in pending_, 0 for none
    std::vector<size_t> lostKeys_;     // slots
    std::vector<FlowKeySweep> sweeps_{1};  // the first is the calling thread's
};

}  // namespace veltrane::map
