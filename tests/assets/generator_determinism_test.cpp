// The generators draw and synthesise the same bytes on every run, so a build's assets do not
// depend on when or how often it ran.

#include "test_paths.h"
#include "assets/asset_names.h"
#include "game/file_io.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrane::assets {
namespace {

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
    const game::FileBytes file = game::ReadWholeFile(path.string(), 64u << 20);
    return {file.data.data(), file.data.data() + file.data.size()};
}

// Runs a generator into a scratch folder and compares what it wrote below `folder` with the
// build's assets.
void ExpectSameAsBuild(const std::string& command, std::string_view folder) {
    testing::ScratchFolder scratch;
    // The libraries' caches are not leaks of the generator under the sanitizers.
    const std::string line = "ASAN_OPTIONS=detect_leaks=0 " + command + " --out '" + scratch.Path().string() + "' > /dev/null";
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
    const std::vector<std::filesystem::path> fresh = FilesUnder(scratch.Path() / folder);
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh, FilesUnder(testing::AssetsDir() / folder));
    for (const std::filesystem::path& file : fresh) {
        EXPECT_TRUE(Bytes(scratch.Path() / folder / file) == Bytes(testing::AssetsDir() / folder / file)) << file;
    }
}

TEST(Generators, DrawTheSameAtlasesEveryRun) { ExpectSameAsBuild(VELTRANE_ART_GENERATOR, kSpriteFolder); }

TEST(Generators, SynthesiseTheSameSoundsEveryRun) {
    ExpectSameAsBuild(std::string(VELTRANE_SOUND_GENERATOR) + " --soundfont '" + VELTRANE_SOUNDFONT + "'", "Audio");
}

}  // namespace
}  // namespace veltrane::assets
