#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"
#include "state/byte_buffer.h"

namespace veltrane::game {

struct FileBytes {
    state::ByteBuffer data;
    std::string error;  // empty on success
    engine::FileFault fault = engine::FileFault::None;
};
// Reads a whole regular file (engine::ReadRegularFile), refusing one larger than maxBytes.
FileBytes ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Writes the file whole or not at all (engine::WriteFileAtomically): a temporary file beside it
// is written, flushed to disk and renamed over it, so a reader never sees a half-written file
// and a good file is never replaced by a broken one. Returns an empty string on success, else
// why it failed.
std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// Whether a file name is one of the hidden temporary files of WriteFileAtomically
// (".NAME.tmp-" and six letters or digits).
bool IsAtomicWriteTemporary(std::string_view fileName);
// The hidden second name ".NAME.kept-PID" under which process PID keeps `file` while it may
// still have to put it back, and the PID of such a name.
inline constexpr std::string_view kKeptMarker = ".kept-";
std::filesystem::path KeptFileName(const std::filesystem::path& file, long pid);
std::optional<long> KeptFileOwner(std::string_view fileName);
// A temporary file this old was left by a writer that was killed before its rename.
inline constexpr std::chrono::minutes kStaleTemporaryAge{5};
// Removes the folder's temporary files of WriteFileAtomically last written more than
// kStaleTemporaryAge ago (younger ones may belong to a writer still at work) and the kept names
// of processes that are gone; returns the files removed.
std::vector<std::filesystem::path> RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace veltrane::game
