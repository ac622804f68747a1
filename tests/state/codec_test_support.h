/*
 * Byte-building helpers for the codec tests, which assemble expected or damaged input by hand and
 * compare it as vectors.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "state/byte_buffer.h"

namespace veltrane::state::testing {

inline std::vector<uint8_t> ToVector(const ByteBuffer& buffer) {
    return std::vector<uint8_t>(buffer.data(), buffer.data() + buffer.size());
}

// Takes int so that character and hex literals mix without narrowing errors; only the low 8 bits
// are kept.
inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

// The MessagePack string of s: the key or text bytes a save holds.
inline std::vector<uint8_t> Str(const std::string& s) {
    std::vector<uint8_t> out;
    if (s.size() < 32) {
        out.push_back(static_cast<uint8_t>(0xa0 | s.size()));
    } else {
        // One length byte follows, so s must not exceed 255 bytes.
        out.push_back(0xd9);
        out.push_back(static_cast<uint8_t>(s.size()));
    }
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

inline void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace veltrane::state::testing
