#pragma once

#include <cstdint>
#include <string_view>

namespace veltrane::state {

// Hashes that no file can aim: both are keyed by a secret drawn once per process, so ids or
// names chosen to fall into one slot of a fixed hash spread out here, and the indexes built
// from a save's keys stay linear to build and to search. They decide only where a key sits in
// an index, never the order in which anything is walked, so results stay the same from run to
// run.
struct HashKey {
    uint64_t k0;
    uint64_t k1;
};
// A key drawn from the system's random source.
HashKey DrawHashKey();
// The process's key, drawn at first use and never changed. In line: every index lookup asks it.
inline const HashKey& ProcessHashKey() noexcept {
    static const HashKey key = DrawHashKey();
    return key;
}

inline uint64_t HashInteger(uint64_t value) noexcept {
    const HashKey& key = ProcessHashKey();
    uint64_t x = (value + key.k0) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 32;
    x = (x ^ key.k1) * 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x;
}

// SipHash-1-3 of the bytes under the process's key.
uint64_t HashBytes(std::string_view bytes) noexcept;

}  // namespace veltrane::state
