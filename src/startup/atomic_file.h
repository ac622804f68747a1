#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace veltrane::startup {

// Writes `bytes` to `path` so that the file is either the old one or the whole new one: a
// temporary file in the same folder is written, flushed to disk and renamed over `path`.
// Returns "" on success, else what went wrong (the old file, if any, is untouched and the
// temporary file is gone).
std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace veltrane::startup
