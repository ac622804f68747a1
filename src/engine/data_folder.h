#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace veltrane::engine {

// Where saves, maps and settings live: $XDG_DATA_HOME/veltrane, else ~/.local/share/veltrane.
std::filesystem::path DefaultDataFolder();

// Creates the folder (and its parents) when missing and makes sure a file can be written in it.
// Returns what is wrong, or nothing when the folder is ready.
std::optional<std::string> PrepareDataFolder(const std::filesystem::path& folder);

}  // namespace veltrane::engine
