#pragma once

#include "engine/image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace veltrane::engine {

// PNG bytes of an image, or nothing when it cannot be encoded (an empty image).
std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image);

// Writes the image as a PNG file atomically; false (and one log line) when it cannot.
bool SavePng(const Image& image, const std::filesystem::path& path);

// Decodes PNG bytes; nothing for bytes that are not a readable PNG.
std::optional<Image> LoadPng(std::span<const std::uint8_t> bytes);

}  // namespace veltrane::engine
