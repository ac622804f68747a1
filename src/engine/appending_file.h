#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::engine {

// A file that grows at its end, each piece flushed to the disk before Append returns, so that
// its cost stays the same however long the file has grown. A piece the disk does not take whole
// (a full disk, a size limit) is cut off again: the file holds whole pieces only.
class AppendingFile {
public:
    AppendingFile() = default;
    ~AppendingFile() { Close(); }
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    // Appends to the existing regular file at `path` from now on. What went wrong, or nothing.
    [[nodiscard]] std::optional<std::string> Open(const std::filesystem::path& path);
    [[nodiscard]] std::optional<std::string> Append(std::string_view text);
    void Close();

private:
    int fd_ = -1;
    std::filesystem::path path_;
    std::int64_t size_ = 0;  // what the disk holds whole
};

}  // namespace veltrane::engine
