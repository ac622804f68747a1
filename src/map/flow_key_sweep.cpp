#include "map/flow_key_sweep.h"

#include "map/flow_record_places.h"

#include <algorithm>

namespace veltrane::map {

void FlowKeySweep::FindPositions(const FlowEntries& entries, std::span<const int32_t> keys) {
    const auto& list = entries.entries();
    byAsk_.assign(keys.size(), state::PositionIndex::npos);
    // Keys are tile ids: a table by key finds many of them in one walk of the record. A few, or
    // other keys, are looked up one by one (a pass that serves and unlinks by turns settles a
    // record after every few keys).
    constexpr int32_t kTableKeys = 1 << 16;
    const bool few = keys.size() * 4 < list.size();
    if (few || !std::ranges::all_of(keys, [](int32_t key) { return key >= 0 && key < kTableKeys; })) {
        gone_.assign(list.size(), 0);
        for (size_t ask = 0; ask < keys.size(); ++ask) {
            const size_t position = entries.positionOf(keys[ask]);
            if (position == state::PositionIndex::npos || gone_[position]) continue;
            gone_[position] = 1;
            byAsk_[ask] = position;
        }
        return;
    }
    for (size_t ask = 0; ask < keys.size(); ++ask) {
        const auto key = static_cast<size_t>(keys[ask]);
        if (key >= askOf_.size()) askOf_.resize(key + 1, 0);
        if (askOf_[key] == 0) askOf_[key] = static_cast<uint32_t>(ask + 1);
    }
    for (size_t position = 0; position < list.size(); ++position) {
        const int32_t key = list[position].first;
        if (key < 0 || static_cast<size_t>(key) >= askOf_.size() || askOf_[static_cast<size_t>(key)] == 0) continue;
        size_t& at = byAsk_[askOf_[static_cast<size_t>(key)] - 1];
        if (at == state::PositionIndex::npos) at = position;
    }
    for (const int32_t key : keys) askOf_[static_cast<size_t>(key)] = 0;
}

bool FlowKeySweep::Erase(PlacesOf at, FlowEntries& entries, std::span<const int32_t> keys) {
    if (keys.empty()) return false;
    const auto& list = entries.entries();
    FindPositions(entries, keys);
    gone_.assign(list.size(), 0);
    positions_.clear();  // in the order given
    for (const size_t position : byAsk_) {
        if (position == state::PositionIndex::npos) continue;
        gone_[position] = 1;
        positions_.push_back(position);
    }
    if (positions_.empty()) return false;
    if (at.places) {
        std::vector<int32_t>& places = PlacesToVacate(at, entries);
        // The n-th live place holds the n-th entry.
        LivePlaces(places, live_);
        livePlaces_.clear();
        for (size_t place = 0; place < live_.size(); ++place) {
            if (live_[place]) livePlaces_.push_back(static_cast<int32_t>(place));
        }
        places.reserve(places.size() + positions_.size());
        for (const size_t position : positions_) places.push_back(livePlaces_[position]);
    }
    auto& mutableList = entries.MutableEntriesUnchecked();
    size_t kept = 0;
    for (size_t i = 0; i < mutableList.size(); ++i) {
        if (!gone_[i]) mutableList[kept++] = mutableList[i];
    }
    mutableList.resize(kept);
    return true;
}

}  // namespace veltrane::map
