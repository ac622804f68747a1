#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "state/byte_buffer.h"

namespace veltrane::state {

// gzip (RFC 1952) in memory.
ByteBuffer GzipCompress(std::span<const uint8_t> data, int level);

struct Gunzipped {
    ByteBuffer data;
    std::string error;  // empty on success
};
// Decompresses a gzip stream of one or more members. Fails, naming why, on anything that is
// not whole, valid gzip, and when the content would exceed max_bytes.
Gunzipped GzipDecompress(std::span<const uint8_t> file, std::size_t max_bytes);

}  // namespace veltrane::state
