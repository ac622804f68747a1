#include "engine/appending_file.h"

#include "engine/files.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace veltrane::engine {
namespace {

using veltrane::testing::ScratchFolder;

// A piece that a full disk (here a limit on the file's size) takes only in part is cut off again:
// the file ends on the last whole piece, and takes the next one once there is room.
TEST(AppendingFile, APieceTheDiskDoesNotTakeWholeIsCutOffAgain) {
    ScratchFolder folder;
    const std::filesystem::path path = folder / "journal.txt";
    std::ofstream(path, std::ios::binary) << "first line\n";
    AppendingFile file;
    ASSERT_EQ(file.Open(path), std::nullopt);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const std::optional<std::string> error = file.Append("a line longer than the room that is left\n");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(error, std::nullopt);
    EXPECT_EQ(ReadFileText(path), "first line\n");
    ASSERT_EQ(file.Append("second line\n"), std::nullopt);
    EXPECT_EQ(ReadFileText(path), "first line\nsecond line\n");
}

// Only an existing regular file is appended to; a FIFO is refused at once, never waited on.
TEST(AppendingFile, OnlyARegularFileIsOpened) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    for (const std::filesystem::path& path : {folder / "folder", folder / "fifo", folder / "missing"}) {
        AppendingFile file;
        EXPECT_NE(file.Open(path), std::nullopt) << path;
        EXPECT_NE(file.Append("line\n"), std::nullopt) << path;
    }
}

}  // namespace
}  // namespace veltrane::engine
