/*
 * Draws the key for the process and hashes byte strings under it. HashBytes mixes the key into
 * four state words, absorbs the input in eight-byte blocks and then one closing block, and folds
 * the words into one result after three more rounds.
 */
#include "state/keyed_hash.h"

#include <bit>
#include <cstring>
#include <random>

namespace veltrane::state {

HashKey DrawHashKey() {
    std::random_device source;
    // One call of the source gives 32 bits, so two fill each half of the key.
    auto draw64 = [&] { return (uint64_t{source()} << 32) ^ source(); };
    const uint64_t k0 = draw64();
    const uint64_t k1 = draw64();
    return {k0, k1};
}

namespace {

struct SipState {
    uint64_t v0, v1, v2, v3;
    void Round() noexcept {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }
    void Absorb(uint64_t m) noexcept {
        v3 ^= m;
        Round();
        v0 ^= m;
    }
};

uint64_t LittleEndian64(const char* p) noexcept {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(p[i]);
    return v;
}

}  // namespace

uint64_t HashBytes(std::string_view bytes) noexcept {
    const HashKey& key = ProcessHashKey();
    SipState s{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull, key.k0 ^ 0x6c7967656e657261ull,
               key.k1 ^ 0x7465646279746573ull};
    const std::size_t whole = bytes.size() & ~std::size_t{7};
    for (std::size_t i = 0; i < whole; i += 8) s.Absorb(LittleEndian64(bytes.data() + i));
    // The closing block carries the length modulo 256 in its top byte and the zero to seven
    // leftover bytes below it, so inputs differing only in trailing zero bytes still give
    // different blocks. "abc" gives 0x0300000000636261.
    uint64_t last = uint64_t{bytes.size() & 0xff} << 56;
    for (std::size_t i = whole; i < bytes.size(); ++i) {
        last |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * (i - whole));
    }
    s.Absorb(last);
    s.v2 ^= 0xff;
    for (int i = 0; i < 3; ++i) s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace veltrane::state
