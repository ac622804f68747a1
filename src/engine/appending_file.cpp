/*
 * Appends text to a file that already exists and flushes each piece. Open accepts regular files
 * only and records the size, Append writes at the end and moves that size on after the flush, and
 * a failed write cuts the file back to it.
 */
#include "engine/appending_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrane::engine {
namespace {

// Reads errno, so it must run before another call can change it.
std::string Failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> AppendingFile::Open(const std::filesystem::path& path) {
    // The former file is closed even if opening the new one fails.
    Close();
    // Never waits on a FIFO's reader; a regular file is written as ever.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return Failure("cannot open", path);
    struct stat status {};
    std::optional<std::string> refusal;
    if (::fstat(fd, &status) != 0) {
        refusal = Failure("cannot read the size of", path);
    } else if (!S_ISREG(status.st_mode)) {
        refusal = path.string() + " is not a regular file";
    }
    if (refusal) {
        ::close(fd);
        return refusal;
    }
    fd_ = fd;
    path_ = path;
    size_ = status.st_size;
    return std::nullopt;
}

std::optional<std::string> AppendingFile::Append(std::string_view text) {
    if (fd_ < 0) return "no file open to append to";
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, left);
        // A signal interrupted the call before anything was written, so it is repeated.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, and Failure needs one to report.
            if (written == 0) errno = ENOSPC;
            std::string error = Failure("cannot write", path_);
            // A piece cut short by a full disk is taken back, so that the file ends on a whole one.
            if (::ftruncate(fd_, size_) != 0) error += " (and the piece stays cut short)";
            return error;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fdatasync(fd_) != 0) return Failure("cannot flush", path_);
    size_ += static_cast<std::int64_t>(text.size());
    return std::nullopt;
}

void AppendingFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second Close harmless and lets Append refuse.
    fd_ = -1;
}

}  // namespace veltrane::engine
