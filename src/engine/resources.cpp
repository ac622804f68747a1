/*
 * Turns resource names into files under one root folder and loads them as text, bytes, sprites or
 * sounds. File lookups go through Locate, which turns down paths that are not plain and then tries
 * the suffixes in the order given. A file that cannot be read or decoded ends like one that is
 * absent: an empty result and a report made once per reported name.
 */
#include "engine/resources.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/ogg.h"
#include "engine/png.h"

#include <cstdlib>
#include <system_error>

namespace veltrane::engine {

namespace {

// Only plain relative paths, folders and a file each named plainly: no root, no "." or "..", no
// empty step, no backslashes that mean something else elsewhere.
bool SafeResourcePath(std::string_view path) {
    if (path.find('\\') != std::string_view::npos) return false;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // "maps/one" is checked as "maps" and then "one". At the last step `slash` is npos, and
        // substr cuts the oversized length at the end of the path.
        if (!IsPlainFileName(path.substr(start, slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

std::filesystem::path DefaultAssetsFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* folder = std::getenv("VELTRANE_ASSETS"); folder && *folder) return folder;
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // This fallback is relative, so it depends on the working directory.
    if (error) return "assets";
    return executable.parent_path() / "assets";
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> suffixes) const {
    if (!SafeResourcePath(path)) return std::nullopt;
    std::error_code error;
    for (std::string_view suffix : suffixes) {
        // The suffix is appended to the text instead of replacing an extension: "map.v2" is tried
        // as "map.v2.json", not "map.json".
        std::filesystem::path candidate = root_ / (std::string(path) + std::string(suffix));
        // The overload with an error code does not throw; a candidate that cannot be examined is
        // passed over like an absent one.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

void Resources::ReportMissing(std::string_view path) const {
    if (reported_.find(path) != reported_.end()) return;
    reported_.emplace(path);
    LineTo(log_, "missing resource: " + std::string(path));
}

std::optional<std::string> Resources::Text(std::string_view path) const {
    auto file = Locate(path, {"", ".bytes", ".txt", ".json"});
    auto text = file ? ReadFileText(*file) : std::nullopt;
    if (!text) ReportMissing(path);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::Bytes(std::string_view path) const {
    auto file = Locate(path, {"", ".bytes", ".txt", ".json"});
    auto bytes = file ? ReadFileBytes(*file) : std::nullopt;
    if (!bytes) ReportMissing(path);
    return bytes;
}

const Sprite* Resources::FindSprite(SpriteRegistry& sprites, std::string_view name) const {
    if (sprites.Contains(name)) return sprites.Find(name);
    // A failed name is not stored in the registry, so each further call tries the disk again,
    // though the report is not repeated.
    std::string fileName = std::string(name) + ".png";
    auto file = Locate(fileName, {""});
    auto bytes = file ? ReadFileBytes(*file) : std::nullopt;
    auto image = bytes ? LoadPng(*bytes) : std::nullopt;
    if (!image) {
        ReportMissing(fileName);
        return nullptr;
    }
    Rect region{0, 0, float(image->width), float(image->height)};
    return sprites.Add(Sprite{std::string(name), std::make_shared<const Image>(std::move(*image)), region});
}

std::shared_ptr<const SoundClip> Resources::Sound(std::string_view name) const {
    auto file = Locate(name, {".ogg", ".wav"});
    auto bytes = file ? ReadFileBytes(*file) : std::nullopt;
    std::optional<SoundClip> clip;
    // Locate was given just two suffixes, so whatever is not ".ogg" is a ".wav". When both files
    // exist the ".ogg" is chosen, and if it fails to decode the ".wav" is not tried.
    if (bytes) clip = file->extension() == ".ogg" ? DecodeOgg(*bytes, std::string(name)) : DecodeWav(*bytes, std::string(name));
    if (!clip) {
        ReportMissing(file ? file->filename().string() : std::string(name) + ".ogg");
        return nullptr;
    }
    return std::make_shared<const SoundClip>(std::move(*clip));
}

}  // namespace veltrane::engine
