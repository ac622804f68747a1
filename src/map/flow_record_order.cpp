#include "map/flow_record_order.h"

#include <algorithm>
#include <cstring>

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

void FlowRecordOrder::Insert(std::optional<size_t> tile, size_t record, FlowEntries& entries, int32_t key, float value) {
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
    const auto& list = entries.entries();
    const auto at = std::find_if(list.begin(), list.end(), [key](const auto& entry) { return entry.first == key; });
    if (at == list.end()) return false;
    const auto position = at - list.begin();
    if (tile) {
        Layout& layout = layouts_[Key(*tile, record)];
        if (layout.liveCount != entries.size()) layout = {std::vector<uint8_t>(entries.size(), 1), {}, entries.size()};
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
    const auto spent = [](const auto& entry) { return entry.second <= 0; };
    std::vector<int32_t> removed;
    const auto& list = entries.entries();
    if (std::none_of(list.begin(), list.end(), spent)) return removed;
    if (tile) {
        Layout& layout = layouts_[Key(*tile, record)];
        if (layout.liveCount != entries.size()) layout = {std::vector<uint8_t>(entries.size(), 1), {}, entries.size()};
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
    entries.clear();
    if (tile) layouts_.erase(Key(*tile, record));
}

void FlowRecordOrder::SwapTiles(size_t a, size_t b) {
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

}  // namespace veltrane::map
