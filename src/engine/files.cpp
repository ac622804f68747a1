/*
 * Reads and writes whole files while telling a missing file from one that is there but unusable.
 * Reads go through one bounded loop that hands out pieces, and the in-memory variants collect
 * them. Writes first resolve where the path really lands, following links, then fill a temporary
 * file beside that target and rename it into place. Errors come back as text or a fault code,
 * built from errno, so each message must be made before another system call can change it.
 */
#include "engine/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrane::engine {

namespace {

// Reads errno, so it must be called straight after the failing system call.
std::string Failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Absence as the system reports it: no such name, or a folder on its way is not a folder.
bool IsAbsence(int error) { return error == ENOENT || error == ENOTDIR; }

// What a path holds that is not a regular file, for a message.
const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string NotRegular(const std::filesystem::path& path, mode_t mode) {
    return path.string() + " is not a regular file (" + KindName(mode) + ")";
}

// Only exact multiples are shortened: 3145728 becomes "3 MiB", while 1500000 stays "1500000
// bytes".
std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Owns the descriptor and closes it on every return path; copying is disabled because two owners
// would close it twice. A negative value marks a failed open and is left alone.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Writes everything, retrying short writes and interrupted calls.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part: if 4096 of 10000 bytes go out, the next round starts at byte
        // 4096 with 5904 left.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself survive a power cut; a folder that refuses fsync is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the working directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The kernel's own limit of links followed in one path.
constexpr int kMaxLinkHops = 40;

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                         const std::function<void(std::span<const std::uint8_t>)>& take,
                         const std::function<void(std::uint64_t)>& expect) {
    // The same errno decides both the fault and the message. It covers the later calls too, so a
    // file that vanishes between the first look and the open is still reported as missing.
    const auto fail = [&path](const char* what) {
        return FileRead{IsAbsence(errno) ? FileFault::Missing : FileFault::Unreadable, Failure(what, path)};
    };
    // Looked at before it is opened, so that opening a device has no effect at all; the open itself
    // never waits (a FIFO without a writer would block an ordinary open).
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return fail("cannot open");
    if (!S_ISREG(info.st_mode)) return {FileFault::NotRegular, NotRegular(path, info.st_mode)};
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return fail("cannot open");
    // Checked again on what was opened: the name may have been replaced in between.
    if (::fstat(fd.get(), &info) != 0) return fail("cannot read");
    if (!S_ISREG(info.st_mode)) return {FileFault::NotRegular, NotRegular(path, info.st_mode)};
    const auto tooLarge = [&] {
        return FileRead{FileFault::TooLarge, path.string() + " is larger than " + SizeText(maxBytes)};
    };
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // Refuses an oversized file before any of it is read or the caller reserves memory.
    if (size > maxBytes) return tooLarge();
    if (expect) expect(size);
    std::uint64_t total = 0;
    std::vector<std::uint8_t> piece(std::size_t{1} << 16);
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece.data(), piece.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot read");
        }
        // Zero bytes means end of file; the default result carries no fault. An empty file arrives
        // here without a call to `take`.
        if (n == 0) return {};
        // A file that grows while it is read is held to the same limit.
        total += static_cast<std::uint64_t>(n);
        // Tested before the piece is handed over, so `take` never receives more than `maxBytes` in
        // total, though earlier pieces have already been delivered.
        if (total > maxBytes) return tooLarge();
        take(std::span<const std::uint8_t>(piece.data(), static_cast<std::size_t>(n)));
    }
}

FileContents ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
    FileContents contents;
    // Assigns only the fault and error part of the result; the callbacks fill the bytes during the
    // call.
    static_cast<FileRead&>(contents) = ReadRegularFile(
        path, maxBytes,
        [&contents](std::span<const std::uint8_t> piece) {
            contents.bytes.insert(contents.bytes.end(), piece.begin(), piece.end());
        },
        [&contents](std::uint64_t size) { contents.bytes.reserve(static_cast<std::size_t>(size)); });
    // A read that fails midway leaves some pieces behind; they are dropped so that a partial file
    // is not mistaken for a whole one.
    if (!contents) contents.bytes.clear();
    return contents;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes) {
    FileContents contents = ReadRegularFile(path, maxBytes);
    if (!contents) return std::nullopt;
    return std::move(contents.bytes);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::uint64_t maxBytes) {
    std::string text;
    const FileRead read = ReadRegularFile(
        path, maxBytes,
        [&text](std::span<const std::uint8_t> piece) {
            text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        },
        [&text](std::uint64_t size) { text.reserve(static_cast<std::size_t>(size)); });
    if (!read) return std::nullopt;
    return text;
}

PathLook LookAt(const std::filesystem::path& path) {
    struct stat info {};
    // lstat examines the link itself, so a link whose target is gone still counts as present.
    if (::lstat(path.c_str(), &info) == 0) return {Presence::Present, {}};
    if (IsAbsence(errno)) return {Presence::Absent, {}};
    return {Presence::Unknown, Failure("cannot look at", path)};
}

// Walks the chain one link at a time until it meets a regular file or a free name. A link to a
// file that does not exist yet therefore resolves to that file's place, and the write creates it
// there.
OutputPath ResolveOutputPath(const std::filesystem::path& path) {
    if (path.empty()) return {{}, "no file name given"};
    std::filesystem::path at = path;
    for (int hop = 0;; ++hop) {
        // A trailing slash leaves no file name, as in "maps/".
        if (at.filename().empty()) return {{}, "not a file name: " + at.string()};
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) {
            if (!IsAbsence(errno)) return {{}, Failure("cannot look at", at)};
            // A new file: its folder must be there to hold it.
            const std::filesystem::path folder = at.parent_path();
            struct stat folderInfo {};
            // stat follows links here, so a link to a folder is accepted as the folder.
            if (::stat(folder.empty() ? "." : folder.c_str(), &folderInfo) != 0) {
                return {{}, IsAbsence(errno) ? "no folder " + folder.string() : Failure("cannot look at", folder)};
            }
            if (!S_ISDIR(folderInfo.st_mode)) return {{}, folder.string() + " is not a folder"};
            return {at, {}};
        }
        if (S_ISREG(info.st_mode)) return {at, {}};
        if (!S_ISLNK(info.st_mode)) return {{}, NotRegular(at, info.st_mode)};
        // Hops 0 to 39 follow forty links; a forty-first is refused, which also ends a loop.
        if (hop == kMaxLinkHops) return {{}, path.string() + ": too many levels of links"};
        // Some file systems report a link's size as zero, so a path-sized buffer is used then.
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4095) + 1, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length < 0) return {{}, Failure("cannot read the link", at)};
        // readlink adds no terminator, so the returned length alone marks the end of the target.
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(target);
        // A relative target counts from the link's own folder: "/data/save" pointing to "v2/save"
        // leads to "/data/v2/save".
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
}

std::optional<std::string> CheckOutputPath(std::string_view what, const std::filesystem::path& path) {
    const OutputPath output = ResolveOutputPath(path);
    if (output) return std::nullopt;
    // With "--out" and "maps/a.json" where maps is absent, this gives "--out: no folder maps".
    return std::string(what) + ": " + output.error;
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string QuoteWord(std::string_view word) {
    std::size_t end = 0;
    std::size_t characters = 0;
    // Counts characters, not bytes: a two-byte letter counts once and is kept whole. A word of 81
    // plain letters shows the first 80 and the dots; one of exactly 80 is shown uncut.
    while (end < word.size() && characters < kQuotedWordLength) {
        ++end;
        // Continuation bytes belong to the character before them.
        while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    std::string quoted = "'";
    quoted += word.substr(0, end);
    if (end < word.size()) quoted += "...";
    quoted += "'";
    return quoted;
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                                std::span<const std::uint8_t> bytes) {
    const OutputPath output = ResolveOutputPath(path);
    if (!output) return output.error;
    const std::filesystem::path& target = output.target;
    std::filesystem::path folder = target.parent_path();
    // Hidden, and unique so that two writers of one file never share a temporary.
    std::string temporaryName = ".";
    temporaryName += target.filename().string();
    temporaryName += ".tmp-XXXXXX";
    // The temporary must share the target's folder, since rename cannot cross file systems.
    // mkstemp replaces the X's in this very string, so the final name is known only after the
    // call.
    std::string pattern = (folder / temporaryName).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return Failure("cannot create a temporary file beside", target);
    std::filesystem::path temporary = pattern;

    // The message is an argument and so is built before close and unlink can overwrite errno.
    auto abandon = [&](std::string error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    };
    if (!WriteAll(fd, bytes.data(), bytes.size())) return abandon(Failure("cannot write", temporary));
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the new
    // name on an incomplete file.
    if (::fsync(fd) != 0) return abandon(Failure("cannot flush", temporary));
    // mkstemp makes the file private; a saved file gets the usual permissions.
    ::fchmod(fd, 0644);
    // Some file systems report write errors only on close, so the result is checked before the old
    // file is replaced.
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return Failure("cannot close", temporary);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        std::string error = Failure("cannot replace", target);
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

}  // namespace veltrane::engine
