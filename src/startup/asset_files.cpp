/*
 * Reads one asset into memory for start-up code, keeping no state between calls.
 */
#include "startup/asset_files.h"

#include "engine/resources.h"
#include "game/file_io.h"

#include <filesystem>

namespace veltrane::startup {

std::optional<Bytes> ReadAssetResource(std::string_view resource) {
    // Resources are small generated files; none is near this size.
    constexpr std::size_t kMaxResourceBytes = std::size_t{64} << 20;
    const game::FileBytes file =
        game::ReadWholeFile((engine::DefaultAssetsFolder() / std::filesystem::path(resource)).string(), kMaxResourceBytes);
    // Every read error, not just a missing file, comes back as no resource.
    if (!file.error.empty()) return std::nullopt;
    const std::span<const std::uint8_t> bytes = file.data.view();
    // Copied because the view ends with `file`.
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace veltrane::startup
