#pragma once

#include "map/map_file.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace veltrane::startup {

// A map template as the registries hold it; new cities and the editor work on copies.
using MapTemplate = std::shared_ptr<map::MapFile>;

// Maps by file name in the order they were first added; replacing an entry keeps its place.
class MapDictionary {
public:
    using Entry = std::pair<std::string, MapTemplate>;

    void Set(const std::string& key, MapTemplate map);
    bool Erase(std::string_view key);
    MapTemplate Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear();

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace veltrane::startup
