#pragma once

#include "map/flow_record_places.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace veltrane::map {

// Removes many keys from one flow record in one walk, leaving their places vacant as removing
// them one after another would. It keeps its scratch from one record to the next; a worker of a
// parallel sweep has its own.
class FlowKeySweep {
public:
    // Removes the keys the record holds, in the order given; the first of repeated keys counts.
    // True when the record lost any.
    bool Erase(PlacesOf at, FlowEntries& entries, std::span<const int32_t> keys);

private:
    // Where each key given first stands in the record, by the order given (npos for a key it
    // lacks), into byAsk_.
    void FindPositions(const FlowEntries& entries, std::span<const int32_t> keys);

    std::vector<uint32_t> askOf_;  // by key: 1 + the order a key was first given in
    std::vector<size_t> byAsk_;
    std::vector<size_t> positions_;
    std::vector<uint8_t> gone_;
    std::vector<uint8_t> live_;
    std::vector<int32_t> livePlaces_;
};

}  // namespace veltrane::map
