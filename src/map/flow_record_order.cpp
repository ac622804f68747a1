/*
 * Adds and removes record keys by translating between an entry's position in the packed list and
 * its place in a numbering that still counts vacated places. Each direct change first settles what
 * was put off for that record, whose list still shows those keys. StartPending queues a record in
 * pending_, pendingAt_ leads from its slot to the queue entry, and the settling methods hand it to
 * a FlowKeySweep. The queue keeps a pointer to the entries, so the record must not move before it
 * is settled.
 */
#include "map/flow_record_order.h"

#include "map/flow_record_places.h"
#include "state/tile_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <future>
#include <thread>

namespace veltrane::map {
void FlowRecordOrder::Insert(PlacesOf at, FlowEntries& entries, int32_t key, float value) {
    SettleRecord(at);
    if (std::vector<int32_t>* places = PlacesFor(at, entries)) {
        const int32_t place = places->back();
        places->pop_back();
        // Places count the vacancies before them, list positions do not: with places {5, 1, 3} the
        // key takes place 3, the vacancy at 1 lies before it, and it goes in at position 2, ahead
        // of the entry at place 4.
        const auto vacantBefore = std::count_if(places->begin() + 1, places->end(), [place](int32_t v) { return v < place; });
        auto& list = entries.MutableEntriesUnchecked();
        const auto position = std::min<std::ptrdiff_t>(place - vacantBefore, static_cast<std::ptrdiff_t>(list.size()));
        list.insert(list.begin() + position, {key, value});
        // Only the count is left, which PlacesFor would reject as a list without vacancies.
        if (places->size() == 1) (*at.places)->erase(at.record);
        return;
    }
    entries.try_emplace(key, value);
}

bool FlowRecordOrder::Erase(PlacesOf at, FlowEntries& entries, int32_t key) {
    SettleRecord(at);
    // A search of the list: the record's index is dropped by every removal anyway.
    const auto& list = entries.entries();
    const auto found = std::find_if(list.begin(), list.end(), [key](const auto& entry) { return entry.first == key; });
    if (found == list.end()) return false;
    const auto position = static_cast<size_t>(found - list.begin());
    if (at.places) {
        // Fetched while the entry still stands in the record, because a new place list takes its
        // count from the present size.
        std::vector<int32_t>& places = PlacesToVacate(at, entries);
        // The entry's place: its position, passed on by every vacated place at or before it.
        std::array<int32_t, 128> few;
        std::vector<int32_t> many;
        const size_t count = places.size() - 1;
        int32_t* vacant = count <= few.size() ? few.data() : (many.resize(count), many.data());
        std::copy(places.begin() + 1, places.end(), vacant);
        // Sorts the copy, since the order of the list itself tells Insert which place was vacated
        // last.
        std::sort(vacant, vacant + count);
        auto place = static_cast<int32_t>(position);
        // With 1 and 3 vacated, position 2 moves to 3 past the first vacancy and to 4 past the
        // second; ascending order makes one pass enough.
        for (size_t i = 0; i < count && vacant[i] <= place; ++i) ++place;
        places.push_back(place);
    }
    auto& mutableList = entries.MutableEntriesUnchecked();
    mutableList.erase(mutableList.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

std::vector<int32_t> FlowRecordOrder::EraseSpent(PlacesOf at, FlowEntries& entries) {
    SettleRecord(at);
    const auto spent = [](const auto& entry) { return entry.second <= 0; };
    std::vector<int32_t> removed;
    const auto& list = entries.entries();
    // Returns before PlacesToVacate can store a list that has no vacancies.
    if (std::none_of(list.begin(), list.end(), spent)) return removed;
    if (at.places) {
        std::vector<int32_t>& places = PlacesToVacate(at, entries);
        std::vector<uint8_t> live;
        LivePlaces(places, live);
        // The n-th live place holds the n-th entry.
        size_t place = 0;
        for (const auto& entry : list) {
            while (!live[place]) ++place;
            if (spent(entry)) places.push_back(static_cast<int32_t>(place));
            ++place;
        }
    }
    // Collected before remove_if, which overwrites spent entries with kept ones.
    for (const auto& entry : list) {
        if (spent(entry)) removed.push_back(entry.first);
    }
    auto& mutableList = entries.MutableEntriesUnchecked();
    mutableList.erase(std::remove_if(mutableList.begin(), mutableList.end(), spent), mutableList.end());
    return removed;
}

void FlowRecordOrder::Clear(PlacesOf at, FlowEntries& entries) {
    // Removals left waiting would otherwise strike keys added after the clearing.
    SettleRecord(at);
    entries.clear();
    if (at.places) (*at.places)->erase(at.record);
}

void FlowRecordOrder::StartPending(PlacesOf at, FlowEntries& entries, int32_t key) {
    if (at.slot == PlacesOf::kNoSlot) {
        Erase(at, entries, key);
        return;
    }
    if (at.slot >= pendingAt_.size()) pendingAt_.resize(at.slot + 1, 0);
    Pending& pending = pending_.emplace_back(Pending{at, &entries, {}});
    // A pass that unlinks one tile from a record mostly unlinks many.
    pending.keys.reserve(entries.size());
    pending.keys.push_back(key);
    pendingAt_[at.slot] = static_cast<uint32_t>(pending_.size());
}

void FlowRecordOrder::Settle() {
    if (pending_.size() >= parallelFrom_) {
        SettleInParallel();
    } else {
        for (const Pending& record : pending_) Sweep(record, sweeps_[0], lostKeys_);
    }
    for (const Pending& record : pending_) pendingAt_[record.at.slot] = 0;
    pending_.clear();
}

void FlowRecordOrder::SettleInParallel() {
    // hardware_concurrency may return 0; the clamp then leaves the calling thread as the one
    // worker.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    if (sweeps_.size() < workers) sweeps_.resize(workers);
    // Which worker takes a record: by its tile's place lists, spread over the workers.
    const auto workerOf = [workers](const Pending& record) {
        // Alignment leaves the low bits of these pointers alike, so upper bits of the product
        // choose the worker. Records without places all fall to worker 0.
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(record.at.places) * 0x9E3779B97F4A7C15ull) >> 32) % workers;
    };
    // A list for each worker avoids concurrent writes to lostKeys_; the slots end up grouped by
    // worker, not in the order put off.
    std::vector<std::vector<size_t>> lost(workers);
    const auto sweep = [&](size_t worker) {
        for (const Pending& record : pending_) {
            if (workerOf(record) == worker) Sweep(record, sweeps_[worker], lost[worker]);
        }
    };
    // A worker that cannot have a thread of its own sweeps on this one when asked for its end.
    std::vector<std::future<void>> done;
    for (size_t worker = 1; worker < workers; ++worker) {
        done.push_back(std::async(std::launch::async | std::launch::deferred, sweep, worker));
    }
    sweep(0);
    for (std::future<void>& worker : done) worker.get();
    for (const std::vector<size_t>& slots : lost) lostKeys_.insert(lostKeys_.end(), slots.begin(), slots.end());
}

void FlowRecordOrder::SettleRecord(PlacesOf at) {
    // A record without a slot leaves here too, as kNoSlot lies beyond the table's size.
    if (pending_.empty() || at.slot >= pendingAt_.size() || pendingAt_[at.slot] == 0) return;
    Pending& record = pending_[pendingAt_[at.slot] - 1];
    pendingAt_[at.slot] = 0;
    Sweep(record, sweeps_[0], lostKeys_);
    // The emptied entry stays in pending_, since taking it out would shift the indexes pendingAt_
    // holds for other records; a later Settle finds no keys in it and removes nothing.
    record.keys.clear();
}

void FlowRecordOrder::SettleRecordsOf(PlacesOf at) {
    if (pending_.empty() || at.slot >= pendingAt_.size() || at.record < 0) return;
    const size_t first = at.slot - std::min(at.slot, static_cast<size_t>(at.record));
    const size_t end = std::min(first + state::kFlowRecordCount, pendingAt_.size());
    std::array<uint32_t, state::kFlowRecordCount> found{};
    size_t count = 0;
    for (size_t slot = first; slot < end; ++slot) {
        const uint32_t place = pendingAt_[slot];
        // The range of slots can reach past this tile's records, so the shared places pointer
        // decides which belong.
        if (place != 0 && pending_[place - 1].at.places == at.places) found[count++] = place;
    }
    std::sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < count; ++i) {
        Pending& record = pending_[found[i] - 1];
        pendingAt_[record.at.slot] = 0;
        Sweep(record, sweeps_[0], lostKeys_);
        record.keys.clear();
    }
}

void FlowRecordOrder::Sweep(const Pending& record, FlowKeySweep& sweep, std::vector<size_t>& lost) {
    if (sweep.Erase(record.at, *record.entries, record.keys)) lost.push_back(record.at.slot);
}

}  // namespace veltrane::map
