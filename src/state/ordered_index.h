#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/keyed_hash.h"
#include "state/text.h"

namespace veltrane::state {

// How keys of the insertion-ordered containers hash and compare. Keys come from files, so they
// hash with the process's keyed hashes (keyed_hash.h). Float keys follow the game's number
// rules: 0 and -0 are one key, and so are all NaNs.
template <class K>
struct KeyTraits {
    using Lookup = const K&;
    static std::size_t Hash(const K& k) noexcept { return std::hash<K>{}(k); }
    static bool Equal(const K& a, const K& b) noexcept { return a == b; }
};

template <>
struct KeyTraits<int32_t> {
    using Lookup = int32_t;
    static std::size_t Hash(int32_t k) noexcept { return HashInteger(static_cast<uint32_t>(k)); }
    static bool Equal(int32_t a, int32_t b) noexcept { return a == b; }
};

template <>
struct KeyTraits<float> {
    using Lookup = float;
    static std::size_t Hash(float k) noexcept { return HashInteger(CanonicalBits(k)); }
    // One value for each key: every NaN alike, and 0 for both zeros.
    static uint32_t CanonicalBits(float k) noexcept {
        if (std::isnan(k)) return 0x7fc00000u;
        if (k == 0.0f) return 0;
        return std::bit_cast<uint32_t>(k);
    }
    static bool Equal(float a, float b) noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }
};

template <>
struct KeyTraits<std::string> {
    using Lookup = std::string_view;
    static std::size_t Hash(std::string_view k) noexcept { return HashBytes(k); }
    static bool Equal(std::string_view a, std::string_view b) noexcept { return a == b; }
};

template <>
struct KeyTraits<Text> {
    using Lookup = const Text&;
    static std::size_t Hash(const Text& k) noexcept { return TextHash{}(k); }
    static bool Equal(const Text& a, const Text& b) noexcept { return a == b; }
};

// Open-addressing table from key to position in an entry vector, built only once a
// container is large enough to be worth it. It stores positions, never keys.
class PositionIndex {
public:
    // Containers at or below this size are searched linearly.
    static constexpr std::size_t kLinearLimit = 12;

    template <class KeyAt, class HashOf>
    void Rebuild(std::size_t count, KeyAt&& keyAt, HashOf&& hashOf) {
        std::size_t capacity = std::bit_ceil(count * 2 + 2);
        slots_.assign(capacity, 0);
        for (std::size_t i = 0; i < count; ++i) Place(hashOf(keyAt(i)), i);
    }
    bool Built() const noexcept { return !slots_.empty(); }
    void Drop() noexcept { slots_.clear(); }

    // Adds position i (its key hashing to h); grows when half full.
    template <class KeyAt, class HashOf>
    void Add(std::size_t h, std::size_t i, KeyAt&& keyAt, HashOf&& hashOf) {
        if ((i + 1) * 2 > slots_.size()) {
            Rebuild(i + 1, keyAt, hashOf);
            return;
        }
        Place(h, i);
    }

    // Position of the entry whose key matches, or npos.
    template <class Matches>
    std::size_t Find(std::size_t h, Matches&& matches) const noexcept {
        std::size_t mask = slots_.size() - 1;
        for (std::size_t s = h & mask;; s = (s + 1) & mask) {
            uint32_t slot = slots_[s];
            if (slot == 0) return npos;
            if (matches(slot - 1)) return slot - 1;
        }
    }

    // The slot a lookup with that hash reads first, fetched ahead; and the position it holds
    // (npos when empty).
    void PrefetchSlot(std::size_t h) const noexcept { __builtin_prefetch(slots_.data() + (h & (slots_.size() - 1))); }
    std::size_t FirstSlot(std::size_t h) const noexcept {
        const uint32_t slot = slots_[h & (slots_.size() - 1)];
        return slot == 0 ? npos : slot - 1;
    }
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    void Place(std::size_t h, std::size_t i) {
        std::size_t mask = slots_.size() - 1;
        std::size_t s = h & mask;
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = static_cast<uint32_t>(i + 1);
    }

    std::vector<uint32_t> slots_;
};

}  // namespace veltrane::state
