#include "map/flow_record_order.h"

#include <algorithm>
#include <array>

namespace veltrane::map {
namespace {

// A place list is trusted only when it tells the record's length: a count of places that is
// the entries and the vacated places, each within the count. (A place vacated twice is dropped
// with its list by the repair of an opened city; here it could only misplace a key.)
bool TellsLength(const std::vector<int32_t>& places, size_t length) {
    if (places.size() < 2 || places[0] < 0) return false;
    if (static_cast<uint64_t>(places[0]) != length + (places.size() - 1)) return false;
    const auto outside = [count = places[0]](int32_t place) { return place < 0 || place >= count; };
    return std::none_of(places.begin() + 1, places.end(), outside);
}

// The record's place list while it still tells the record's length; a list that does not is
// dropped, and so is an empty one.
std::vector<int32_t>* PlacesFor(PlacesOf at, const FlowEntries& entries) {
    if (!at.places) return nullptr;
    state::List<int32_t>* stored = (*at.places)->find(at.record);
    if (!stored) return nullptr;
    if (!TellsLength(**stored, entries.size())) {
        (*at.places)->erase(at.record);
        return nullptr;
    }
    return &**stored;
}

// The place list a removal adds to: the record's own, or one of every entry in its place.
std::vector<int32_t>& PlacesToVacate(PlacesOf at, const FlowEntries& entries) {
    if (std::vector<int32_t>* places = PlacesFor(at, entries)) return *places;
    state::List<int32_t>& fresh = (**at.places)[at.record];
    fresh = std::vector<int32_t>{static_cast<int32_t>(entries.size())};
    return *fresh;
}

// One byte a place: 1 where an entry stands.
std::vector<uint8_t> LivePlaces(const std::vector<int32_t>& places) {
    std::vector<uint8_t> live(static_cast<size_t>(places[0]), 1);
    for (size_t i = 1; i < places.size(); ++i) live[static_cast<size_t>(places[i])] = 0;
    return live;
}

}  // namespace

void FlowRecordOrder::Insert(PlacesOf at, FlowEntries& entries, int32_t key, float value) {
    SettleRecord(entries);
    if (std::vector<int32_t>* places = PlacesFor(at, entries)) {
        const int32_t place = places->back();
        places->pop_back();
        const auto vacantBefore = std::count_if(places->begin() + 1, places->end(), [place](int32_t v) { return v < place; });
        auto& list = entries.MutableEntriesUnchecked();
        const auto position = std::min<std::ptrdiff_t>(place - vacantBefore, static_cast<std::ptrdiff_t>(list.size()));
        list.insert(list.begin() + position, {key, value});
        if (places->size() == 1) (*at.places)->erase(at.record);
        return;
    }
    entries.try_emplace(key, value);
}

bool FlowRecordOrder::Erase(PlacesOf at, FlowEntries& entries, int32_t key) {
    SettleRecord(entries);
    // A search of the list: the record's index is dropped by every removal anyway.
    const auto& list = entries.entries();
    const auto found = std::find_if(list.begin(), list.end(), [key](const auto& entry) { return entry.first == key; });
    if (found == list.end()) return false;
    const auto position = static_cast<size_t>(found - list.begin());
    if (at.places) {
        std::vector<int32_t>& places = PlacesToVacate(at, entries);
        // The entry's place: its position, passed on by every vacated place at or before it.
        std::array<int32_t, 128> few;
        std::vector<int32_t> many;
        const size_t count = places.size() - 1;
        int32_t* vacant = count <= few.size() ? few.data() : (many.resize(count), many.data());
        std::copy(places.begin() + 1, places.end(), vacant);
        std::sort(vacant, vacant + count);
        auto place = static_cast<int32_t>(position);
        for (size_t i = 0; i < count && vacant[i] <= place; ++i) ++place;
        places.push_back(place);
    }
    auto& mutableList = entries.MutableEntriesUnchecked();
    mutableList.erase(mutableList.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

std::vector<int32_t> FlowRecordOrder::EraseSpent(PlacesOf at, FlowEntries& entries) {
    SettleRecord(entries);
    const auto spent = [](const auto& entry) { return entry.second <= 0; };
    std::vector<int32_t> removed;
    const auto& list = entries.entries();
    if (std::none_of(list.begin(), list.end(), spent)) return removed;
    if (at.places) {
        std::vector<int32_t>& places = PlacesToVacate(at, entries);
        const std::vector<uint8_t> live = LivePlaces(places);
        // The n-th live place holds the n-th entry.
        size_t place = 0;
        for (const auto& entry : list) {
            while (!live[place]) ++place;
            if (spent(entry)) places.push_back(static_cast<int32_t>(place));
            ++place;
        }
    }
    for (const auto& entry : list) {
        if (spent(entry)) removed.push_back(entry.first);
    }
    auto& mutableList = entries.MutableEntriesUnchecked();
    mutableList.erase(std::remove_if(mutableList.begin(), mutableList.end(), spent), mutableList.end());
    return removed;
}

void FlowRecordOrder::Clear(PlacesOf at, FlowEntries& entries) {
    SettleRecord(entries);
    entries.clear();
    if (at.places) (*at.places)->erase(at.record);
}

bool FlowRecordOrder::EraseLater(PlacesOf at, FlowEntries& entries, int32_t key) {
    const size_t position = entries.position_of(key);
    if (position == state::PositionIndex::npos) return false;
    const auto [found, added] = pendingAt_.try_emplace(&entries, pending_.size());
    if (added) pending_.push_back({at, &entries, {}});
    pending_[found->second].keys.emplace_back(key, position);
    return true;
}

void FlowRecordOrder::Settle() {
    std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    pendingAt_.clear();
    for (const Pending& record : pending) EraseKeys(record);
}

void FlowRecordOrder::SettleRecord(const FlowEntries& entries) {
    if (pending_.empty()) return;
    const auto found = pendingAt_.find(&entries);
    if (found == pendingAt_.end()) return;
    const Pending record = std::move(pending_[found->second]);
    pending_[found->second].keys.clear();
    pendingAt_.erase(found);
    EraseKeys(record);
}

void FlowRecordOrder::EraseKeys(const Pending& pending) {
    if (pending.keys.empty()) return;
    FlowEntries& entries = *pending.entries;
    const auto& list = entries.entries();
    std::vector<uint8_t> gone(list.size(), 0);
    std::vector<size_t> positions;  // in the order asked
    for (auto [key, position] : pending.keys) {
        // A record changed from outside meanwhile is searched again.
        if (position >= list.size() || list[position].first != key) position = entries.position_of(key);
        if (position == state::PositionIndex::npos || gone[position]) continue;
        gone[position] = 1;
        positions.push_back(position);
    }
    if (positions.empty()) return;
    if (pending.at.places) {
        std::vector<int32_t>& places = PlacesToVacate(pending.at, entries);
        const std::vector<uint8_t> live = LivePlaces(places);
        // The n-th live place holds the n-th entry.
        std::vector<int32_t> livePlaces;
        livePlaces.reserve(list.size());
        for (size_t place = 0; place < live.size(); ++place) {
            if (live[place]) livePlaces.push_back(static_cast<int32_t>(place));
        }
        for (const size_t position : positions) places.push_back(livePlaces[position]);
    }
    auto& mutableList = entries.MutableEntriesUnchecked();
    size_t kept = 0;
    for (size_t i = 0; i < mutableList.size(); ++i) {
        if (!gone[i]) mutableList[kept++] = mutableList[i];
    }
    mutableList.resize(kept);
}

}  // namespace veltrane::map
