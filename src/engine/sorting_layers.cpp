/*
 * Keeps the layer names in one vector whose index is the draw position, so a lookup is a linear
 * search and a layer's position can shift when the list is replaced. Changes to the list raise the
 * version, which tells holders of cached positions to ask again.
 */
#include "engine/sorting_layers.h"

#include "engine/log.h"

#include <algorithm>

namespace veltrane::engine {

SortingLayers::SortingLayers(const EngineLog* log) : log_(log), names_{std::string(kDefault)} {}

void SortingLayers::Add(std::string name) {
    if (Contains(name)) return;
    names_.push_back(std::move(name));
    ++version_;
}

// Duplicates keep their first place: {"A", "B", "A"} becomes Default, A, B.
void SortingLayers::SetOrder(std::vector<std::string> names) {
    std::vector<std::string> order;
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) order.emplace_back(kDefault);
    for (auto& name : names) {
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(std::move(name));
    }
    names_ = std::move(order);
    ++version_;
}

int SortingLayers::Order(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    if (reported_.insert(std::string(name)).second) {
        LineTo(log_, "unknown sorting layer " + std::string(name) + ", drawn as Default");
    }
    // Ends after one step, because the constructor and SetOrder both keep Default in the list.
    return Order(kDefault);
}

bool SortingLayers::Contains(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace veltrane::engine
