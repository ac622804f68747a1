#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace veltrane::tables {

// Names of the built-in tables with a value each, kept in insertion order for readers
// that walk them and indexed for readers that look one up. Keys view compiled-in text.
template <typename V>
class NameMap {
public:
    using Entry = std::pair<std::string_view, V>;

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool Contains(std::string_view name) const { return index_.count(name) != 0; }

    const V* Find(std::string_view name) const {
        const auto found = index_.find(name);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    // Adds the entry unless the name is present; true when added.
    bool TryAdd(std::string_view name, V value) {
        if (!index_.emplace(name, entries_.size()).second) {
            return false;
        }
        entries_.emplace_back(name, std::move(value));
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string_view, std::size_t> index_;
};

// An ordered list of distinct names with a membership test.
class NameList {
public:
    const std::vector<std::string_view>& Names() const { return names_; }
    std::size_t Size() const { return names_.size(); }
    bool Contains(std::string_view name) const { return index_.count(name) != 0; }
    void Add(std::string_view name) {
        if (index_.insert(name).second) {
            names_.push_back(name);
        }
    }
    void Clear() {
        names_.clear();
        index_.clear();
    }

private:
    std::vector<std::string_view> names_;
    std::unordered_set<std::string_view> index_;
};

}  // namespace veltrane::tables
