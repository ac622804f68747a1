#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace veltrane::map {

// A working map from tile index to two costs whose entries keep slots: a new entry takes the
// most recently freed slot when there is one, otherwise a new slot at the end, and the map is
// walked in slot order. The reach expansion's choice among equal costs and the order in which it
// restores re-visited tiles follow that order. The cheapest entry is found through a heap
// ordered by cost and then slot, which picks what a scan in slot order for the strictly
// smallest cost picks.
class SlotTable {
public:
    struct Slot {
        uint32_t index = 0;
        float cost = 0;
        float sea = 0;
        bool used = false;
        uint32_t serial = 0;  // which entry holds the slot, to tell stale heap items
    };

    // Sizes the table for a map's tiles and empties it.
    void Reset(size_t tileCount) {
        slotOf_.assign(tileCount, -1);
        slots_.clear();
        freed_.clear();
        heap_.clear();
        count_ = 0;
        serial_ = 0;
    }
    // Empties the table; the next entry takes the first slot again.
    void Clear() {
        for (const Slot& slot : slots_) {
            if (slot.used) slotOf_[slot.index] = -1;
        }
        slots_.clear();
        freed_.clear();
        heap_.clear();
        count_ = 0;
        serial_ = 0;
    }

    bool Empty() const { return count_ == 0; }
    bool Contains(uint32_t index) const { return slotOf_[index] >= 0; }
    Slot& At(uint32_t index) { return slots_[static_cast<size_t>(slotOf_[index])]; }

    // Adds an entry for a tile the table does not hold.
    void Add(uint32_t index, float cost, float sea) {
        size_t slot;
        if (!freed_.empty()) {
            slot = freed_.back();
            freed_.pop_back();
        } else {
            slot = slots_.size();
            slots_.emplace_back();
        }
        slots_[slot] = {index, cost, sea, true, ++serial_};
        slotOf_[index] = static_cast<int32_t>(slot);
        ++count_;
        // A cost that compares with nothing (NaN) ranks with the infinite ones: chosen only when
        // nothing cheaper is left, the first in slot order.
        heap_.push_back({std::isnan(cost) ? std::numeric_limits<float>::infinity() : cost, static_cast<uint32_t>(slot), serial_});
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    // The entry of the strictly smallest cost, the first in slot order among equals. The table
    // must not be empty.
    const Slot& Cheapest() {
        while (true) {
            const HeapItem& top = heap_.front();
            const Slot& slot = slots_[top.slot];
            if (slot.used && slot.serial == top.serial) return slot;
            std::pop_heap(heap_.begin(), heap_.end(), Later);
            heap_.pop_back();
        }
    }
    void Remove(uint32_t index) {
        const int32_t slot = slotOf_[index];
        if (slot < 0) return;
        slots_[static_cast<size_t>(slot)].used = false;
        slotOf_[index] = -1;
        freed_.push_back(static_cast<uint32_t>(slot));
        --count_;
    }

    // The slots in slot order, free ones included (their `used` is false).
    const std::vector<Slot>& Slots() const { return slots_; }

private:
    struct HeapItem {
        float cost;
        uint32_t slot;
        uint32_t serial;
    };
    static bool Later(const HeapItem& a, const HeapItem& b) {
        return a.cost != b.cost ? a.cost > b.cost : a.slot > b.slot;
    }

    std::vector<Slot> slots_;
    std::vector<HeapItem> heap_;
    uint32_t serial_ = 0;
    std::vector<uint32_t> freed_;
    std::vector<int32_t> slotOf_;
    size_t count_ = 0;
};

}  // namespace veltrane::map
