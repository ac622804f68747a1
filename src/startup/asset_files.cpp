#include "startup/asset_files.h"

#include "state/file_io.h"

#include <cstdlib>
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
    constexpr std::size_t kMaxResourceBytes = std::size_t{64} << 20;
    const state::FileBytes file =
        state::ReadWholeFile((AssetsFolder() / std::filesystem::path(resource)).string(), kMaxResourceBytes);
    if (!file.error.empty()) return std::nullopt;
    const std::span<const std::uint8_t> bytes = file.data.view();
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace veltrane::startup
