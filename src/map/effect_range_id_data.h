#pragma once

#include "map/range_table.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace veltrane::map {

// Where the table in use came from: a size's resource, or the ring search on a map's own tiles.
struct RangeTableOrigin {
    std::optional<int32_t> resourceSize;  // empty when computed from a map
};

// The range rings of the running city's map; every range query of the game is asked of it.
class EffectRangeIDData {
public:
    // The ids within EffectRange rings (1 to 5) of tile `id`, the tile included, in stored order;
    // the same memory on every call. 0 rings give an empty list. A ring count outside 0 to 5, an
    // id the table does not hold, or no table at all throws std::out_of_range.
    std::span<const int32_t> ReturnGivenIDRangeID(int32_t id, int32_t EffectRange) const {
        if (EffectRange == 0) return {};
        if (!table_ || !table_->Holds(id, EffectRange)) MissingRange(id, EffectRange);
        return table_->Ring(id, EffectRange);
    }

    const RangeTable* Table() const { return table_.get(); }
    const RangeTableOrigin& Origin() const { return origin_; }

    // Replaces the table whole; a table is only installed once it has been checked.
    void Install(std::shared_ptr<const RangeTable> table, RangeTableOrigin origin);

private:
    [[noreturn]] void MissingRange(int32_t id, int32_t rings) const;

    std::shared_ptr<const RangeTable> table_;
    RangeTableOrigin origin_;
};

}  // namespace veltrane::map
