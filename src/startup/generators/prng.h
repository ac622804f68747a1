#pragma once

#include <cstdint>

namespace veltrane::startup::generators {

// SplitMix64: small, fast and the same on every platform, so the built-in maps are too.
class Prng {
public:
    explicit Prng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // A whole number 0 to n - 1 (n > 0), without modulo bias worth speaking of.
    std::uint32_t Below(std::uint32_t n) { return std::uint32_t((Next() >> 32) * n >> 32); }

    // A number in [0, 1).
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state_;
};

// Mixes coordinates and a seed into a well-spread 64-bit value.
inline std::uint64_t Hash(std::int64_t x, std::int64_t y, std::uint64_t seed) {
    Prng mix(seed ^ (std::uint64_t(x) * 0x9e3779b97f4a7c15ull) ^ (std::uint64_t(y) * 0xc2b2ae3d27d4eb4full));
    return mix.Next();
}

}  // namespace veltrane::startup::generators
