/*
 * Keeps entries in a vector in the order they were added, and finds them by key through a position
 * index that is only a cache over that vector. A lookup scans a small container; a larger one
 * builds the index if there is none and then asks it for the entry's position. Adding one entry
 * updates an index that is already built, while erasing, copying into or editing the vector
 * directly drops it, so that the next large lookup builds it again. The set follows the same
 * scheme as the map, with the value as its own key.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "state/ordered_index.h"

namespace veltrane::state {

// A map that iterates in insertion order, which the save keeps entry for entry. Small maps
// are searched linearly; larger ones build a position index on their first lookup. Keys
// must not be changed through iteration.
template <class K, class V>
class OrderedMap {
public:
    using Traits = KeyTraits<K>;
    using Lookup = typename Traits::Lookup;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    // A repeated key keeps its first place and takes its last value: {a:1, b:2, a:3} becomes a:3,
    // b:2.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) insert_or_assign(e.first, e.second);
    }
    // Copies the entries alone; the copy builds an index of its own if a lookup ever needs one.
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) {}
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        // Assigning a map to itself keeps its index. In any other case the index describes the
        // replaced entries and has to go.
        if (this != &other) {
            entries_ = other.entries_;
            index_.Drop();
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    iterator begin() noexcept { return entries_.begin(); }
    iterator end() noexcept { return entries_.end(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    const std::vector<value_type>& entries() const noexcept { return entries_; }
    void reserve(std::size_t n) { entries_.reserve(n); }

    // The pointer leads into the vector, so it holds only until an entry is added or erased,
    // either of which may move the values.
    V* find(Lookup key) noexcept {
        std::size_t i = Position(key);
        return i == PositionIndex::npos ? nullptr : &entries_[i].second;
    }
    const V* find(Lookup key) const noexcept {
        std::size_t i = Position(key);
        return i == PositionIndex::npos ? nullptr : &entries_[i].second;
    }
    bool contains(Lookup key) const noexcept { return Position(key) != PositionIndex::npos; }
    // The key's position in the iteration order, or PositionIndex::npos.
    std::size_t positionOf(Lookup key) const noexcept { return Position(key); }
    // One key looked up in many maps is hashed once: positionOf with the key's HashOf.
    static std::size_t HashOf(Lookup key) noexcept { return Traits::Hash(key); }
    // The hash must be what HashOf gives for this same key, or a large map will miss an entry it
    // holds. A small map ignores it and compares keys.
    std::size_t positionOf(Lookup key, std::size_t hash) const noexcept {
        return entries_.size() <= PositionIndex::kLinearLimit ? LinearPosition(key) : IndexedPosition(key, hash);
    }
    // Ask the processor to fetch what a lookup with that hash reads: its index slot (or, for an
    // index yet to be built from them, the first entries), then (once the slot has come) its
    // entry. They change nothing.
    void PrefetchSlot(std::size_t hash) const noexcept {
        if (entries_.size() <= PositionIndex::kLinearLimit) return;
        if (index_.Built()) {
            index_.PrefetchSlot(hash);
            return;
        }
        // Building the index reads the entries from the front, so their first 1,024 bytes at most
        // are fetched, one line at a time. 800 bytes of entries take 13 fetches, at offsets 0 to
        // 768.
        constexpr std::size_t kLine = 64;
        constexpr std::size_t kLines = 16;
        const auto* first = reinterpret_cast<const char*>(entries_.data());
        const std::size_t bytes = std::min(entries_.size() * sizeof(value_type), kLine * kLines);
        for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(first + offset);
    }
    void PrefetchEntry(std::size_t hash) const noexcept {
        // With no index in use, the scan or the build starts at the first entry. An empty map may
        // pass a null address here, which a prefetch tolerates.
        if (!index_.Built() || entries_.size() <= PositionIndex::kLinearLimit) {
            __builtin_prefetch(entries_.data());
            return;
        }
        // No key is compared, so with clashing hashes this may fetch another key's entry; that
        // costs a wasted fetch and changes no result.
        const std::size_t slot = index_.FirstSlot(hash);
        if (slot != PositionIndex::npos) __builtin_prefetch(entries_.data() + slot);
    }
    // The value under key, or fallback when there is none.
    V value_or(Lookup key, V fallback) const {
        const V* v = find(key);
        return v ? *v : fallback;
    }

    // The value under key, added with V's default when missing.
    V& operator[](Lookup key) {
        std::size_t i = Position(key);
        if (i != PositionIndex::npos) return entries_[i].second;
        return Append(K(key), V());
    }
    // Adds the entry unless the key is present; true when added.
    bool try_emplace(Lookup key, V value) {
        // The value is taken by value, so one that the caller moved in is gone even when the key
        // was present and nothing was added.
        if (Position(key) != PositionIndex::npos) return false;
        Append(K(key), std::move(value));
        return true;
    }
    void insert_or_assign(Lookup key, V value) {
        std::size_t i = Position(key);
        if (i != PositionIndex::npos) {
            // Only the value is replaced; the entry keeps its place and its stored key.
            entries_[i].second = std::move(value);
        } else {
            Append(K(key), std::move(value));
        }
    }
    // Removes the entry, keeping the order of the others; true when it was there.
    bool erase(Lookup key) {
        std::size_t i = Position(key);
        if (i == PositionIndex::npos) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        // Every later entry has moved down one place, so the positions in the index are wrong:
        // erasing position 2 of 5 moves 3 and 4 to 2 and 3. To remove many entries, erase_if
        // shifts them and drops the index just once.
        index_.Drop();
        return true;
    }
    template <class Pred>
    std::size_t erase_if(Pred pred) {
        // remove_if keeps the order of the entries that stay. The predicate gets the entry itself
        // and must leave its key alone, because the index survives when nothing is removed.
        auto it = std::remove_if(entries_.begin(), entries_.end(), [&](value_type& e) { return pred(e); });
        std::size_t removed = static_cast<std::size_t>(entries_.end() - it);
        entries_.erase(it, entries_.end());
        if (removed) index_.Drop();
        return removed;
    }
    void clear() noexcept {
        entries_.clear();
        index_.Drop();
    }

    // For readers that add entries in bulk and check the keys once at the end.
    void AppendUnchecked(K key, V value) {
        // Nothing looks for the key first, so until the caller has checked, two entries may share
        // one key and size() counts both.
        entries_.emplace_back(std::move(key), std::move(value));
        index_.Drop();
    }
    std::vector<value_type>& MutableEntriesUnchecked() noexcept {
        // The index is dropped now, before the caller edits. A lookup made in between may build it
        // again, so finish all edits through this reference before the next lookup.
        index_.Drop();
        return entries_;
    }

    // Order counts: {a:1, b:2} differs from {b:2, a:1}. Whether either map has an index makes no
    // difference.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Traits::Equal(a.entries_[i].first, b.entries_[i].first)) return false;
            if (!(a.entries_[i].second == b.entries_[i].second)) return false;
        }
        return true;
    }

private:
    // The one place where lookups by key alone choose between scan and index. The key is hashed
    // only above the limit, so small maps never pay for it.
    std::size_t Position(Lookup key) const noexcept {
        return entries_.size() <= PositionIndex::kLinearLimit ? LinearPosition(key) : IndexedPosition(key, Traits::Hash(key));
    }
    std::size_t LinearPosition(Lookup key) const noexcept {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (Traits::Equal(entries_[i].first, key)) return i;
        }
        return PositionIndex::npos;
    }
    std::size_t IndexedPosition(Lookup key, std::size_t hash) const noexcept {
        BuildIndex();
        // The index works with hashes and positions, so this callback compares the real keys and
        // settles clashes between equal hashes.
        return index_.Find(hash, [&](std::size_t i) { return Traits::Equal(entries_[i].first, key); });
    }
    void BuildIndex() const {
        if (index_.Built()) return;
        index_.Rebuild(
            entries_.size(), [&](std::size_t i) -> Lookup { return entries_[i].first; },
            [](Lookup k) { return Traits::Hash(k); });
    }

    // The caller must already have found the key missing, since no check is made here.
    V& Append(K key, V value) {
        // Hashed before the next line moves the key away, which may leave it empty.
        std::size_t h = Traits::Hash(key);
        entries_.emplace_back(std::move(key), std::move(value));
        // With no index there is nothing to update, even if this entry takes the map past the
        // limit: the next lookup builds it from all entries. The entry is stored before Add runs,
        // so the callbacks can read it at its position.
        if (index_.Built()) {
            index_.Add(
                h, entries_.size() - 1, [&](std::size_t i) -> Lookup { return entries_[i].first; },
                [](Lookup k) { return Traits::Hash(k); });
        }
        return entries_.back().second;
    }

    std::vector<value_type> entries_;
    // Mutable because const lookups build it on demand.
    mutable PositionIndex index_;
};

// A set that iterates in insertion order, like OrderedMap.
template <class T>
class OrderedSet {
public:
    using Traits = KeyTraits<T>;
    using Lookup = typename Traits::Lookup;
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    OrderedSet() = default;
    // Repeats are dropped and the first one keeps its place: {3, 1, 3} becomes 3, 1.
    OrderedSet(std::initializer_list<T> values) {
        for (const auto& v : values) insert(v);
    }
    OrderedSet(const OrderedSet& other) : values_(other.values_) {}
    OrderedSet(OrderedSet&&) noexcept = default;
    OrderedSet& operator=(const OrderedSet& other) {
        if (this != &other) {
            values_ = other.values_;
            index_.Drop();
        }
        return *this;
    }
    OrderedSet& operator=(OrderedSet&&) noexcept = default;

    std::size_t size() const noexcept { return values_.size(); }
    bool empty() const noexcept { return values_.empty(); }
    const_iterator begin() const noexcept { return values_.begin(); }
    const_iterator end() const noexcept { return values_.end(); }
    const std::vector<T>& values() const noexcept { return values_; }
    void reserve(std::size_t n) { values_.reserve(n); }

    bool contains(Lookup value) const noexcept { return Position(value) != PositionIndex::npos; }
    // Adds the value unless present; true when added.
    bool insert(Lookup value) {
        if (Position(value) != PositionIndex::npos) return false;
        std::size_t h = Traits::Hash(value);
        values_.push_back(T(value));
        if (index_.Built()) {
            index_.Add(
                h, values_.size() - 1, [&](std::size_t i) -> Lookup { return values_[i]; },
                [](Lookup k) { return Traits::Hash(k); });
        }
        return true;
    }
    bool erase(Lookup value) {
        std::size_t i = Position(value);
        if (i == PositionIndex::npos) return false;
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
        // The values after the erased one have shifted down, so the indexed positions no longer
        // match.
        index_.Drop();
        return true;
    }
    template <class Pred>
    std::size_t erase_if(Pred pred) {
        auto it = std::remove_if(values_.begin(), values_.end(), [&](const T& v) { return pred(v); });
        std::size_t removed = static_cast<std::size_t>(values_.end() - it);
        values_.erase(it, values_.end());
        if (removed) index_.Drop();
        return removed;
    }
    void clear() noexcept {
        values_.clear();
        index_.Drop();
    }

    // For readers that add values in bulk and drop repeats once at the end.
    void AppendUnchecked(T value) {
        // A repeat is stored like any other value and counts in size() until the caller removes
        // it.
        values_.push_back(std::move(value));
        index_.Drop();
    }
    std::vector<T>& MutableValuesUnchecked() noexcept {
        // As in the map, finish editing before the next lookup. The set's codec moves a whole
        // decoded vector in this way, once it has found no repeats in it.
        index_.Drop();
        return values_;
    }

    // Sets with the same values in a different order are not equal.
    friend bool operator==(const OrderedSet& a, const OrderedSet& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Traits::Equal(a.values_[i], b.values_[i])) return false;
        }
        return true;
    }

private:
    std::size_t Position(Lookup value) const noexcept {
        // The same choice as in the map: scan up to the limit, and above it build the index if
        // needed, then search it by hash.
        if (values_.size() <= PositionIndex::kLinearLimit) {
            for (std::size_t i = 0; i < values_.size(); ++i) {
                if (Traits::Equal(values_[i], value)) return i;
            }
            return PositionIndex::npos;
        }
        if (!index_.Built()) {
            index_.Rebuild(
                values_.size(), [&](std::size_t i) -> Lookup { return values_[i]; },
                [](Lookup k) { return Traits::Hash(k); });
        }
        return index_.Find(Traits::Hash(value), [&](std::size_t i) { return Traits::Equal(values_[i], value); });
    }

    std::vector<T> values_;
    mutable PositionIndex index_;
};

}  // namespace veltrane::state
