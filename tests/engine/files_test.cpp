#include "engine/files.h"

#include "support/scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/resource.h>

namespace veltrane::engine {
namespace {

using ::testing::ElementsAre;
using veltrane::testing::ScratchFolder;

void WriteByHand(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(WriteFileAtomically, CreatesAndReplacesTheWholeFile) {
    ScratchFolder folder;
    auto path = folder / "Preferences.json";
    ASSERT_EQ(WriteFileAtomically(path, std::string_view("first version, rather long")), std::nullopt);
    ASSERT_EQ(WriteFileAtomically(path, std::string_view("second")), std::nullopt);
    EXPECT_EQ(ReadFileText(path), "second");
    EXPECT_THAT(folder.Names(), ElementsAre("Preferences.json"));
}

// The disk filling up in the middle of a save must not cost the player the previous save.
TEST(WriteFileAtomically, FailedWriteLeavesTheOldFileByteIdentical) {
    ScratchFolder folder;
    auto path = folder / "Save1_msgpack.gz";
    std::string old(300, '\0');
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>(i * 7);
    WriteByHand(path, old);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    auto error = WriteFileAtomically(path, std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, ::testing::HasSubstr("cannot write"));
    EXPECT_EQ(ReadFileText(path), old);
    EXPECT_THAT(folder.Names(), ElementsAre("Save1_msgpack.gz"));
}

TEST(WriteFileAtomically, ReportsTargetsThatCannotBeWritten) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "AFolder");
    WriteByHand(folder / "AFile", "kept");
    const std::filesystem::path targets[] = {
        folder / "Missing" / "file",   // no such folder
        folder / "AFolder",            // a folder is in the way
        folder / "AFile" / "file",     // a file where a folder should be
    };
    for (const auto& target : targets) {
        EXPECT_TRUE(WriteFileAtomically(target, std::string_view("bytes")).has_value()) << target;
    }
    EXPECT_EQ(ReadFileText(folder / "AFile"), "kept");
    EXPECT_TRUE(std::filesystem::is_empty(folder / "AFolder"));
    auto names = folder.Names();
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("AFile", "AFolder"));
}

TEST(ReadFile, MissingOrFolderGivesNothing) {
    ScratchFolder folder;
    EXPECT_EQ(ReadFileBytes(folder / "none"), std::nullopt);
    EXPECT_EQ(ReadFileText(folder.Path()), std::nullopt);
}

}  // namespace
}  // namespace veltrane::engine
