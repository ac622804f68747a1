#include "engine/resources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace veltrane::startup {
namespace {

// Start-up reads the built-in maps and range tables from the build's assets folder: without it
// every test here fails for the one reason, so the run says that reason once and runs none.
class AssetsFolderCheck final : public ::testing::Environment {
public:
    void SetUp() override {
        const std::filesystem::path folder = engine::DefaultAssetsFolder();
        std::error_code error;
        ASSERT_TRUE(std::filesystem::is_directory(folder / "SystemMaps", error))
            << "no assets folder at " << folder.string()
            << ": run the tests through ctest, or set VELTRANE_ASSETS to the build's assets folder";
    }
};

[[maybe_unused]] ::testing::Environment* const kAssetsFolderCheck =
    ::testing::AddGlobalTestEnvironment(new AssetsFolderCheck);

}  // namespace
}  // namespace veltrane::startup
