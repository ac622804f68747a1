#include "startup/asset_files.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace veltrane::startup {

std::filesystem::path AssetsFolder() {
    if (const char* env = std::getenv("VELTRANE_ASSETS"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    return exe.parent_path() / "assets";
}

std::optional<Bytes> ReadAssetResource(std::string_view resource) {
    // Resources are small generated files; none is near this size.
    constexpr std::uintmax_t kMaxResourceBytes = 64u << 20;
    return ReadFileBytes(AssetsFolder() / std::filesystem::path(resource), kMaxResourceBytes).bytes;
}

FileBytes ReadFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {std::nullopt, "no such file"};
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return {std::nullopt, "cannot read its size: " + ec.message()};
    if (size > maxBytes) {
        return {std::nullopt, "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                                  " a file of this kind may have"};
    }
    std::ifstream in(path, std::ios::binary);
    Bytes bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        return {std::nullopt, "cannot read it"};
    }
    return {std::move(bytes), {}};
}

}  // namespace veltrane::startup
