/*
 * Reads and writes whole files through the engine, and names, recognises and clears the hidden
 * files that interrupted work leaves in a folder. The clean-up judges names first, then file type,
 * then whether the writer is done: by age for temporaries, by process for kept names. Errors come
 * back as values, and a file that cannot be judged stays.
 */
#include "game/file_io.h"

#include "engine/files.h"

#include <sys/types.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <limits>

namespace veltrane::game {

FileBytes ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    FileBytes result;
    const engine::FileRead read = engine::ReadRegularFile(
        path, maxBytes, [&result](std::span<const uint8_t> piece) { result.data.Append(piece.data(), piece.size()); },
        [&result](std::uint64_t size) { result.data.reserve(static_cast<std::size_t>(size) + 1); });
    // Drops the pieces already appended, so a failed read never passes for a short file.
    if (!read) return {{}, read.error, read.fault};
    return result;
}

bool IsAtomicWriteTemporary(std::string_view name) {
    constexpr std::string_view kMarker = ".tmp-";
    constexpr std::size_t kUnique = 6;
    // The shortest match has 13 characters: the dot, one of the name, five of the marker and six
    // unique ones. This also keeps the substr offsets below from wrapping.
    if (name.size() < 1 + 1 + kMarker.size() + kUnique || name.front() != '.') return false;
    if (name.substr(name.size() - kUnique - kMarker.size(), kMarker.size()) != kMarker) return false;
    for (const char c : name.substr(name.size() - kUnique)) {
        // The cast matters: isalnum is undefined for a negative char, which a byte of a UTF-8 name
        // can be.
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// For "a/city.sav" and PID 42 this gives "a/.city.sav.kept-42", in the same folder as the file.
std::filesystem::path KeptFileName(const std::filesystem::path& file, long pid) {
    std::string name = ".";
    name += file.filename().string();
    name += kKeptMarker;
    name += std::to_string(pid);
    return file.parent_path() / name;
}

std::optional<long> KeptFileOwner(std::string_view name) {
    // Searches from the end, since the file's own name may contain the marker.
    const std::size_t at = name.rfind(kKeptMarker);
    if (name.size() < 2 || name.front() != '.' || at == std::string_view::npos || at < 2) return std::nullopt;
    const std::string_view digits = name.substr(at + kKeptMarker.size());
    long pid = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // Zero and negative numbers must not pass, since kill takes them for process groups, and a
    // number beyond pid_t would change in the cast.
    if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() || pid <= 0 ||
        pid > std::numeric_limits<pid_t>::max()) {
        return std::nullopt;
    }
    return pid;
}

std::vector<std::filesystem::path> RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> removed;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return removed;
    const auto now = fs::file_time_type::clock::now();
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const fs::path& file = it->path();
        const std::string name = file.filename().string();
        const std::optional<long> keeper = KeptFileOwner(name);
        if (!IsAtomicWriteTemporary(name) && !keeper) continue;
        // symlink_status does not follow links, so a link with a matching name is left alone.
        if (!fs::is_regular_file(fs::symlink_status(file, error))) continue;
        // Signal 0 sends nothing and just tests for the process. Any failure but ESRCH, such as
        // EPERM, leaves the file in place.
        if (keeper) {
            // A second name shares its file's times, so only its writer's end tells it is left over.
            if (::kill(static_cast<pid_t>(*keeper), 0) == 0 || errno != ESRCH) continue;
        } else {
            const auto written = fs::last_write_time(file, error);
            if (error || now - written < kStaleTemporaryAge) continue;
        }
        // False when the file is already gone, so the list holds what this call removed.
        if (fs::remove(file, error)) removed.push_back(file);
    }
    return removed;
}

std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    return engine::WriteFileAtomically(path, bytes).value_or(std::string());
}

}  // namespace veltrane::game
