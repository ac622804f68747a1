#pragma once

#include "engine/image.h"
#include "engine/log.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace veltrane::engine {

// PNG bytes of an image, or nothing when it cannot be encoded (an empty image).
std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image);

// Writes the image as a PNG file atomically; what went wrong, or nothing.
std::optional<std::string> SavePng(const Image& image, const std::filesystem::path& path);

// Decodes PNG bytes; nothing for bytes that are not a readable PNG. A PNG too large for the
// memory is told to `log` (the console without one).
std::optional<Image> LoadPng(std::span<const std::uint8_t> bytes, const EngineLog* log = nullptr);

}  // namespace veltrane::engine
