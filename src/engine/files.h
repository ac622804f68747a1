#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {

// Replaces `path` with `bytes` so that a reader sees either the old file or the whole new one,
// never a part: the bytes go to a temporary file in the same folder, are flushed to the disk and
// renamed over the target. On failure the old file is left as it was and no temporary file stays.
// Returns what went wrong, or nothing on success.
[[nodiscard]] std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                                             std::span<const std::uint8_t> bytes);
[[nodiscard]] std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                                             std::string_view text);

// Whether `name` names a file inside a folder and nothing elsewhere: not empty, not "." or "..",
// without '/' or a NUL byte.
bool IsPlainFileName(std::string_view name);

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
std::optional<std::string> ReadFileText(const std::filesystem::path& path);

}  // namespace veltrane::engine
