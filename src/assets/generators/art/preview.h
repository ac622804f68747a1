#pragma once

#include <filesystem>
#include <string>

namespace veltrane::assets::art {

// Reads the atlases and the index back from the assets folder and composes sample scenes from
// them into `folder`: every zone style and density on its plate, the catalogue, the icons, and a
// small city at the closest, the starting and the farthest zoom. Empty on success, else why not.
std::string WritePreviews(const std::filesystem::path& assets, const std::filesystem::path& folder);

}  // namespace veltrane::assets::art
