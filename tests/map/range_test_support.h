/*
 * Supplies test data as raw bytes, either read whole from the assets folder or built from 32-bit
 * integers in a byte order that does not depend on the host.
 */
#pragma once

#include "test_paths.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace veltrane::map::testing {

inline std::filesystem::path AssetsFolder() { return veltrane::testing::AssetsDir(); }

// A file that cannot be opened gives nullopt, while an empty one gives an empty vector.
inline std::optional<std::vector<std::byte>> ReadAsset(const std::string& name) {
    std::ifstream in(AssetsFolder() / name, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

inline std::vector<std::byte> LittleEndian(const std::vector<int32_t>& words) {
    std::vector<std::byte> bytes;
    for (const int32_t word : words) {
        const auto bits = static_cast<uint32_t>(word);
        // Lowest byte first: 258 becomes 02 01 00 00 and -2 becomes FE FF FF FF.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::byte>((bits >> shift) & 0xFFu));
    }
    return bytes;
}

}  // namespace veltrane::map::testing
