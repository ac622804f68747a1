/*
 * Turns three macros, which the build has to define, into filesystem paths for the tests.
 */
#pragma once

#include <filesystem>

namespace veltrane::testing {

inline std::filesystem::path SourceDir() { return VELTRANE_TEST_SOURCE_DIR; }
inline std::filesystem::path BinaryDir() { return VELTRANE_TEST_BINARY_DIR; }
inline std::filesystem::path AssetsDir() { return VELTRANE_TEST_ASSETS_DIR; }

}  // namespace veltrane::testing
