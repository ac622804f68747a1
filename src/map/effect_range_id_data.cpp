/*
 * Swaps in a whole range table together with its origin, and words the exception for a range query
 * that cannot be answered.
 */
#include "map/effect_range_id_data.h"

#include <stdexcept>
#include <string>

namespace veltrane::map {

void EffectRangeIDData::Install(std::shared_ptr<const RangeTable> table, RangeTableOrigin origin) {
    table_ = std::move(table);
    origin_ = origin;
}

void EffectRangeIDData::MissingRange(int32_t id, int32_t rings) const {
    // Tested first, because the last message reads the tile count through this pointer.
    if (!table_) throw std::out_of_range("no range table is loaded");
    if (rings < 0 || rings > kRingCount) {
        throw std::out_of_range("range rings " + std::to_string(rings) + " asked; the table holds 1 to 5");
    }
    throw std::out_of_range("tile " + std::to_string(id) + " is not in the range table of " +
                            std::to_string(table_->TileCount()) + " tiles");
}

}  // namespace veltrane::map
