/*
 * Replaces a file in one step: the bytes go to a uniquely named hidden file, reach the disk, and
 * only then take over the target's name. Each step runs only if the earlier ones succeeded, and
 * the first error is the one returned.
 */
#include "startup/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrane::startup {
namespace {

std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes: if 4 of 10 are taken, the next pass offers the
        // remaining 6.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(std::size_t(n));
    }
    return true;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // The temporary file shares the target's folder because rename cannot cross file systems.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    std::string temp = (folder / hidden).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return SystemError("cannot create a temporary file in", folder);

    // mkstemp makes the file private; a map is an ordinary user file.
    ::fchmod(fd, 0644);
    std::string error;
    if (!WriteAll(fd, bytes)) error = SystemError("cannot write", temp);
    else if (::fsync(fd) != 0) error = SystemError("cannot flush", temp);
    if (::close(fd) != 0 && error.empty()) error = SystemError("cannot close", temp);
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) error = SystemError("cannot replace", path);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    // Flushing the folder makes the rename itself durable; failure here is ignored since the new
    // file is already in place.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace veltrane::startup
