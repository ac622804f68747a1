#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrane::map {

// A working map from tile index to two costs whose entries keep slots: a new entry takes the
// most recently freed slot when there is one, otherwise a new slot at the end, and the map is
// walked in slot order. The reach expansion's choice among equal costs and the order in which it
// restores re-visited tiles follow that order.
class SlotTable {
public:
    struct Slot {
        uint32_t index = 0;
        float cost = 0;
        float sea = 0;
        bool used = false;
    };

    // Sizes the table for a map's tiles and empties it.
    void Reset(size_t tileCount) {
        slotOf_.assign(tileCount, -1);
        slots_.clear();
        freed_.clear();
        count_ = 0;
    }
    // Empties the table; the next entry takes the first slot again.
    void Clear() {
        for (const Slot& slot : slots_) {
            if (slot.used) slotOf_[slot.index] = -1;
        }
        slots_.clear();
        freed_.clear();
        count_ = 0;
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
        slots_[slot] = {index, cost, sea, true};
        slotOf_[index] = static_cast<int32_t>(slot);
        ++count_;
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
    std::vector<Slot> slots_;
    std::vector<uint32_t> freed_;
    std::vector<int32_t> slotOf_;
    size_t count_ = 0;
};

}  // namespace veltrane::map
