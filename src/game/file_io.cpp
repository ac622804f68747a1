#include "game/file_io.h"

#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace veltrane::game {
namespace {

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

FileBytes ReadWholeFile(const std::string& path, std::size_t max_bytes) {
    FileBytes result;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return {{}, SystemError("cannot open", path)};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {{}, SystemError("cannot read", path)};
    if (!S_ISREG(info.st_mode)) return {{}, path + " is not a regular file"};
    if (static_cast<uint64_t>(info.st_size) > max_bytes) {
        return {{}, path + " is larger than " + std::to_string(max_bytes >> 20) + " MiB"};
    }
    result.data.reserve(static_cast<std::size_t>(info.st_size) + 1);
    for (;;) {
        if (result.data.size() > max_bytes) {
            return {{}, path + " is larger than " + std::to_string(max_bytes >> 20) + " MiB"};
        }
        uint8_t* at = result.data.Extend(1 << 16);
        ssize_t n = ::read(fd.get(), at, 1 << 16);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {{}, SystemError("cannot read", path)};
        }
        if (n == 0) break;
        result.data.Commit(static_cast<std::size_t>(n));
    }
    return result;
}

bool IsAtomicWriteTemporary(std::string_view name) {
    constexpr std::string_view kMarker = ".tmp-";
    constexpr std::size_t kUnique = 6;
    if (name.size() < 1 + 1 + kMarker.size() + kUnique || name.front() != '.') return false;
    if (name.substr(name.size() - kUnique - kMarker.size(), kMarker.size()) != kMarker) return false;
    for (const char c : name.substr(name.size() - kUnique)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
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
        if (!IsAtomicWriteTemporary(file.filename().string())) continue;
        if (!fs::is_regular_file(fs::symlink_status(file, error))) continue;
        const auto written = fs::last_write_time(file, error);
        if (error || now - written < kStaleTemporaryAge) continue;
        if (fs::remove(file, error)) removed.push_back(file);
    }
    return removed;
}

std::string WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    return engine::WriteFileAtomically(path, bytes).value_or(std::string());
}

}  // namespace veltrane::game
