#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrane::map {

// A set of tile indexes of one map, one bit each: constant-time membership for the reach lists.
class TileBitSet {
public:
    TileBitSet() = default;
    explicit TileBitSet(size_t tileCount) : words_((tileCount + 63) / 64, 0) {}

    bool Test(size_t index) const { return (words_[index >> 6] >> (index & 63)) & 1u; }
    void Set(size_t index) { words_[index >> 6] |= uint64_t{1} << (index & 63); }
    void Reset(size_t index) { words_[index >> 6] &= ~(uint64_t{1} << (index & 63)); }
    void Clear() { std::ranges::fill(words_, 0); }
    size_t Count() const {
        size_t n = 0;
        for (const uint64_t w : words_) n += static_cast<size_t>(std::popcount(w));
        return n;
    }

    friend void swap(TileBitSet& a, TileBitSet& b) noexcept { a.words_.swap(b.words_); }
    friend bool operator==(const TileBitSet&, const TileBitSet&) = default;

private:
    std::vector<uint64_t> words_;
};

}  // namespace veltrane::map
