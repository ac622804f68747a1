#include "map/flow_record_order.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace veltrane::map {
namespace {

// The place of the n-th live entry (from 0), counting eight places at a time while the count
// stays short of it: each place is a byte of 0 or 1.
size_t NthLive(const std::vector<uint8_t>& live, size_t n) {
    size_t at = 0;
    for (; at + 8 <= live.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, live.data() + at, 8);
        const auto count = static_cast<size_t>((word * 0x0101010101010101ull) >> 56);
        if (count > n) break;
        n -= count;
    }
    for (;; ++at) {
        if (live[at] && n-- == 0) return at;
    }
}

}  // namespace

FlowRecordOrder::Layout& FlowRecordOrder::LayoutOf(size_t tile, size_t record, const FlowEntries& entries) {
    Layout& layout = layouts_[Key(tile, record)];
    if (layout.liveCount != entries.size()) layout = {std::vector<uint8_t>(entries.size(), 1), {}, entries.size()};
    return layout;
}

void FlowRecordOrder::Insert(std::optional<size_t> tile, size_t record, FlowEntries& entries, int32_t key, float value) {
    SettleRecord(entries);
    if (tile) {
        const auto found = layouts_.find(Key(*tile, record));
        if (found != layouts_.end()) {
            Layout& layout = found->second;
            if (layout.liveCount == entries.size() && !layout.vacant.empty()) {
                const uint32_t place = layout.vacant.back();
                layout.vacant.pop_back();
                layout.live[place] = 1;
                ++layout.liveCount;
                const auto position = std::count(layout.live.begin(), layout.live.begin() + place, uint8_t{1});
                auto& list = entries.MutableEntriesUnchecked();
                list.insert(list.begin() + position, {key, value});
                if (layout.vacant.empty()) layouts_.erase(found);
                return;
            }
            layouts_.erase(found);
        }
    }
    entries.try_emplace(key, value);
}

bool FlowRecordOrder::Erase(std::optional<size_t> tile, size_t record, FlowEntries& entries, int32_t key) {
    SettleRecord(entries);
    const auto& list = entries.entries();
    const auto at = std::find_if(list.begin(), list.end(), [key](const auto& entry) { return entry.first == key; });
    if (at == list.end()) return false;
    const auto position = at - list.begin();
    if (tile) {
        Layout& layout = LayoutOf(*tile, record, entries);
        const auto place = layout.live.begin() + static_cast<std::ptrdiff_t>(NthLive(layout.live, static_cast<size_t>(position)));
        *place = 0;
        --layout.liveCount;
        layout.vacant.push_back(static_cast<uint32_t>(place - layout.live.begin()));
    }
    auto& mutableList = entries.MutableEntriesUnchecked();
    mutableList.erase(mutableList.begin() + position);
    return true;
}

std::vector<int32_t> FlowRecordOrder::EraseSpent(std::optional<size_t> tile, size_t record, FlowEntries& entries) {
    SettleRecord(entries);
    const auto spent = [](const auto& entry) { return entry.second <= 0; };
    std::vector<int32_t> removed;
    const auto& list = entries.entries();
    if (std::none_of(list.begin(), list.end(), spent)) return removed;
    if (tile) {
        Layout& layout = LayoutOf(*tile, record, entries);
        // The n-th live place holds the n-th entry.
        auto place = layout.live.begin();
        for (const auto& entry : list) {
            while (!*place) ++place;
            if (spent(entry)) {
                *place = 0;
                --layout.liveCount;
                layout.vacant.push_back(static_cast<uint32_t>(place - layout.live.begin()));
            }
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

void FlowRecordOrder::Clear(std::optional<size_t> tile, size_t record, FlowEntries& entries) {
    SettleRecord(entries);
    entries.clear();
    if (tile) layouts_.erase(Key(*tile, record));
}

void FlowRecordOrder::SwapTiles(size_t a, size_t b) {
    // A removal put off would now reach the other tile's contents.
    if (!pending_.empty()) throw std::logic_error("flow records exchanged with removals put off");
    if (a == b) return;
    for (size_t record = 0; record < 16; ++record) {
        auto at = layouts_.extract(Key(a, record));
        auto bt = layouts_.extract(Key(b, record));
        if (!at.empty()) {
            at.key() = Key(b, record);
            layouts_.insert(std::move(at));
        }
        if (!bt.empty()) {
            bt.key() = Key(a, record);
            layouts_.insert(std::move(bt));
        }
    }
}

bool FlowRecordOrder::EraseLater(std::optional<size_t> tile, size_t record, FlowEntries& entries, int32_t key) {
    const size_t position = entries.position_of(key);
    if (position == state::PositionIndex::npos) return false;
    const auto [at, added] = pendingAt_.try_emplace(&entries, pending_.size());
    if (added) pending_.push_back({tile, record, &entries, {}});
    pending_[at->second].keys.emplace_back(key, position);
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
    const auto at = pendingAt_.find(&entries);
    if (at == pendingAt_.end()) return;
    const Pending record = std::move(pending_[at->second]);
    pending_[at->second].keys.clear();
    pendingAt_.erase(at);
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
    if (pending.tile) {
        Layout& layout = LayoutOf(*pending.tile, pending.record, entries);
        // The n-th live place holds the n-th entry.
        std::vector<uint32_t> places;
        places.reserve(list.size());
        for (uint32_t place = 0; place < layout.live.size(); ++place) {
            if (layout.live[place]) places.push_back(place);
        }
        for (const size_t position : positions) {
            layout.live[places[position]] = 0;
            layout.vacant.push_back(places[position]);
        }
        layout.liveCount -= positions.size();
    }
    auto& mutableList = entries.MutableEntriesUnchecked();
    size_t kept = 0;
    for (size_t i = 0; i < mutableList.size(); ++i) {
        if (!gone[i]) mutableList[kept++] = mutableList[i];
    }
    mutableList.resize(kept);
}

}  // namespace veltrane::map
