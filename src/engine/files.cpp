#include "engine/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrane::engine {

namespace {

std::string Failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes everything, retrying short writes and interrupted calls.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself survive a power cut; a folder that refuses fsync is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                                std::span<const std::uint8_t> bytes) {
    if (path.filename().empty()) return "not a file name: " + path.string();
    std::filesystem::path folder = path.parent_path();
    // Hidden, and unique so that two writers of one file never share a temporary.
    std::string temporaryName = ".";
    temporaryName += path.filename().string();
    temporaryName += ".tmp-XXXXXX";
    std::string pattern = (folder / temporaryName).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Failure("cannot create a temporary file beside", path);
    std::filesystem::path temporary = pattern;

    auto abandon = [&](std::string error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    };
    if (!WriteAll(fd, bytes.data(), bytes.size())) return abandon(Failure("cannot write", temporary));
    if (::fsync(fd) != 0) return abandon(Failure("cannot flush", temporary));
    // mkstemp makes the file private; a saved file gets the usual permissions.
    ::fchmod(fd, 0644);
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return Failure("cannot close", temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string error = Failure("cannot replace", path);
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(folder);
    return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace veltrane::engine
