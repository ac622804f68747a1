/*
 * Finds, checks and starts a record's place list; PlacesToVacate goes through PlacesFor, so a list
 * that no longer fits is replaced before a removal adds to it, and LivePlaces relies on that check
 * for its indexes.
 */
#include "map/flow_record_places.h"

#include <algorithm>

namespace veltrane::map {
namespace {

// (A place vacated twice is dropped with its list by the repair of an opened city; here it
// could only misplace a key.)
bool TellsLength(const std::vector<int32_t>& places, size_t length) {
    // {5, 1, 3} fits 3 entries, since 5 is 3 plus 2 vacated. The sign is tested first because the
    // unsigned cast would turn a negative count into a huge one.
    if (places.size() < 2 || places[0] < 0) return false;
    if (static_cast<uint64_t>(places[0]) != length + (places.size() - 1)) return false;
    const auto outside = [count = places[0]](int32_t place) { return place < 0 || place >= count; };
    return std::none_of(places.begin() + 1, places.end(), outside);
}

}  // namespace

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

std::vector<int32_t>& PlacesToVacate(PlacesOf at, const FlowEntries& entries) {
    if (std::vector<int32_t>* places = PlacesFor(at, entries)) return *places;
    state::List<int32_t>& fresh = (**at.places)[at.record];
    // The caller must add a vacated place, as PlacesFor drops a list holding only its count.
    fresh = std::vector<int32_t>{static_cast<int32_t>(entries.size())};
    return *fresh;
}

void LivePlaces(const std::vector<int32_t>& places, std::vector<uint8_t>& live) {
    live.assign(static_cast<size_t>(places[0]), 1);
    // {5, 1, 3} gives 1, 0, 1, 0, 1.
    for (size_t i = 1; i < places.size(); ++i) live[static_cast<size_t>(places[i])] = 0;
}

}  // namespace veltrane::map
