#pragma once

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/log.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::engine {

// The installed assets folder: $VELTRANE_ASSETS when set, else "assets" beside the executable.
std::filesystem::path DefaultAssetsFolder();

// Game resources by path under the assets folder, written with '/' and usually without a suffix
// ("SystemMaps/System_Map1", "TilesLinkMapData/Size2Data"): the file of that name, else the first
// of that name plus ".bytes", ".txt" or ".json". A missing resource gives nothing and logs one
// line, once per path; a path that would leave the folder is treated as missing.
class Resources {
public:
    // Missing resources are told to `log` (the console without one).
    explicit Resources(std::filesystem::path root, const EngineLog* log = nullptr) : root_(std::move(root)), log_(log) {}

    const std::filesystem::path& Root() const { return root_; }

    std::optional<std::string> Text(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> Bytes(std::string_view path) const;

    // The registry's sprite of that name, else the image "NAME.png" of the folder, which is then
    // added to the registry as one whole-image sprite.
    const Sprite* FindSprite(SpriteRegistry& sprites, std::string_view name) const;
    // The sound "NAME.ogg", else "NAME.wav".
    std::shared_ptr<const SoundClip> Sound(std::string_view name) const;

private:
    std::optional<std::filesystem::path> Locate(std::string_view path, std::initializer_list<std::string_view> suffixes) const;
    void ReportMissing(std::string_view path) const;

    std::filesystem::path root_;
    const EngineLog* log_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace veltrane::engine
