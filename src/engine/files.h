#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {

// --- Reading -------------------------------------------------------------------------------------

// Why a file was not read. Only Missing means the file is not there: a caller that would forget
// or replace a missing file must do neither for the others.
enum class FileFault {
    None,
    Missing,     // nothing of that name (or a folder on its way is missing)
    NotRegular,  // a folder, a FIFO, a device or a socket: refused at once, never waited on
    Unreadable,  // there, but cannot be opened or read (permissions, a loop of links, an I/O error)
    TooLarge,    // larger than the reader's limit
};

struct FileRead {
    FileFault fault = FileFault::None;
    std::string error;  // one line naming the file and why; empty when it was read
    explicit operator bool() const { return fault == FileFault::None; }
};

// Reads the regular file at `path` (a link is followed), no more than `maxBytes`, handing its bytes
// to `take` piece by piece; `expect`, when given, hears the file's size first. The file is opened
// without waiting, so a FIFO with no writer or a device is refused instead of blocking.
FileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                         const std::function<void(std::span<const std::uint8_t>)>& take,
                         const std::function<void(std::uint64_t)>& expect = {});

// The same, the whole file in memory.
struct FileContents : FileRead {
    std::vector<std::uint8_t> bytes;
};
FileContents ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes);

inline constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();
// The whole regular file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::uint64_t maxBytes = kNoSizeLimit);
std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::uint64_t maxBytes = kNoSizeLimit);

// Whether something is at `path` (a link itself counts; it is not followed). A look that fails for
// any other reason than absence (a folder that cannot be searched, a loop of links) is Unknown,
// with its reason, and must not be taken for absence.
enum class Presence { Absent, Present, Unknown };
struct PathLook {
    Presence presence = Presence::Absent;
    std::string error;  // why, when Unknown
};
PathLook LookAt(const std::filesystem::path& path);

// --- Writing -------------------------------------------------------------------------------------

// Where a write to a path lands, checked before anything is written: the path itself, or for a
// link the file it points to at the end of its chain, so that the file is replaced beside its
// target and the link stays a link. Refused, with the reason: an empty path, a folder, a FIFO,
// a device or socket, a loop of links, and a folder to write in that does not exist.
struct OutputPath {
    std::filesystem::path target;
    std::string error;  // empty when the path can be written
    explicit operator bool() const { return error.empty(); }
};
OutputPath ResolveOutputPath(const std::filesystem::path& path);
// The same check for a run's option, before the run starts: what is wrong with `path`, named by
// `what` ("--out"), or nothing.
std::optional<std::string> CheckOutputPath(std::string_view what, const std::filesystem::path& path);

// Replaces the file of `path` (ResolveOutputPath) with `bytes` so that a reader sees either the
// old file or the whole new one, never a part: the bytes go to a temporary file in the target's
// folder, are flushed to the disk and renamed over the target. On failure the old file is left as
// it was and no temporary file stays. Returns what went wrong, or nothing on success.
[[nodiscard]] std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                                             std::span<const std::uint8_t> bytes);
[[nodiscard]] std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                                             std::string_view text);

// --- Names ---------------------------------------------------------------------------------------

// Whether `name` names a file inside a folder and nothing elsewhere: not empty, not "." or "..",
// without '/' or a NUL byte.
bool IsPlainFileName(std::string_view name);

// A word from a file or the command line as a message quotes it: in single quotes, cut after
// kQuotedWordLength characters (never inside a UTF-8 sequence) with "..." marking the cut.
inline constexpr std::size_t kQuotedWordLength = 80;
std::string QuoteWord(std::string_view word);

}  // namespace veltrane::engine
