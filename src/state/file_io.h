#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "state/byte_buffer.h"

namespace veltrane::state {

struct FileBytes {
    ByteBuffer data;
    std::string error;  // empty on success
};
// Reads a whole file, refusing one larger than max_bytes.
FileBytes ReadWholeFile(const std::string& path, std::size_t max_bytes);

// Writes the file whole or not at all (engine::WriteFileAtomically): a temporary file beside it
// is written, flushed to disk and renamed over it, so a reader never sees a half-written file
// and a good file is never replaced by a broken one. Returns an empty string on success, else
// why it failed.
std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace veltrane::state
