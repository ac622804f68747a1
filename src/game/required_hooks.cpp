/*
 * Keeps each needed hook as a name and a test that runs at every FirstUnset, so a hook filled
 * after it was listed counts as set.
 */
#include "game/required_hooks.h"

#include <algorithm>

namespace veltrane::game {

std::optional<std::string> RequiredHooks::FirstUnset() const {
    for (const Entry& entry : entries_) {
        if (!entry.isSet()) return entry.name;
    }
    return std::nullopt;
}

void RequiredHooks::Add(std::string_view name, std::function<bool()> isSet) {
    auto same = std::find_if(entries_.begin(), entries_.end(), [name](const Entry& entry) { return entry.name == name; });
    // The newer test replaces the old one, which refers to the hook listed before.
    if (same != entries_.end()) {
        same->isSet = std::move(isSet);
        return;
    }
    entries_.push_back({std::string(name), std::move(isSet)});
}

}  // namespace veltrane::game
