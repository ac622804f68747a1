/*
 * Keeps maps in a vector in order of first adding, with a hash index from name to position that
 * has to change along with it.
 */
#include "startup/map_dictionary.h"

namespace veltrane::startup {

void MapDictionary::Set(const std::string& key, MapTemplate map) {
    if (auto it = index_.find(key); it != index_.end()) {
        entries_[it->second].second = std::move(map);
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(map));
}

bool MapDictionary::Erase(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + std::ptrdiff_t(at));
    // Erasing moves later entries down by one: with position 1 gone, 2 and 3 become 1 and 2 here.
    for (auto& [name, position] : index_) {
        if (position > at) --position;
    }
    return true;
}

MapTemplate MapDictionary::Find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

void MapDictionary::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace veltrane::startup
