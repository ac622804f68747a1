#pragma once

#include "state/ordered_map.h"
#include "state/value_kinds.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrane::map {

using FlowEntries = state::OrderedMap<int32_t, float>;
// The places of a tile's flow records, kept with the tile (so a save holds them): under a
// record's position, its count of places and then its vacated places, the most recent last. A
// record without vacated places has no entry.
using RecordPlaces = state::Map<int32_t, state::List<int32_t>>;

// Where one record's places are kept: its tile's places and the record's position there. A
// record off the map has none.
struct PlacesOf {
    RecordPlaces* places = nullptr;
    int32_t record = 0;
    // The record's own number among the city's records, by which removals put off find it. The
    // records of one place list are numbered on from slot - record, at most kFlowRecordCount.
    size_t slot = kNoSlot;
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
};

// The record's place list while it still tells the record's length (a count of places that is
// the entries and the vacated places, each within the count); a list that does not is dropped,
// and so is an empty one.
std::vector<int32_t>* PlacesFor(PlacesOf at, const FlowEntries& entries);
// The place list a removal adds to: the record's own, or one of every entry in its place.
std::vector<int32_t>& PlacesToVacate(PlacesOf at, const FlowEntries& entries);
// One byte a place: 1 where an entry stands.
void LivePlaces(const std::vector<int32_t>& places, std::vector<uint8_t>& live);

}  // namespace veltrane::map
