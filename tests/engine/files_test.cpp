/*
 * Runs the file helpers against real files, folders, links and FIFOs in a scratch folder, and
 * checks both what they return and what they leave on the disk. Writes are judged by the contents
 * afterwards and by the folder's list of names, where a forgotten temporary file would show. The
 * larger checks of reading and of output paths are tables: each case pairs a path with the fault
 * or target expected and a piece of the message.
 */
#include "engine/files.h"

#include "support/scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrane::engine {
namespace {

using ::testing::ElementsAre;
using veltrane::testing::ScratchFolder;

// Writes without the code under test. The stream is a temporary, closed at the end of the
// statement, so the bytes are in the file before the caller goes on.
void WriteByHand(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(WriteFileAtomically, CreatesAndReplacesTheWholeFile) {
    ScratchFolder folder;
    auto path = folder / "Preferences.json";
    ASSERT_EQ(WriteFileAtomically(path, std::string_view("first version, rather long")), std::nullopt);
    // The second text is shorter, so writing over the first without cutting it off would leave its
    // tail behind.
    ASSERT_EQ(WriteFileAtomically(path, std::string_view("second")), std::nullopt);
    EXPECT_EQ(ReadFileText(path), "second");
    EXPECT_THAT(folder.Names(), ElementsAre("Preferences.json"));
}

// The disk filling up in the middle of a save must not cost the player the previous save.
TEST(WriteFileAtomically, FailedWriteLeavesTheOldFileByteIdentical) {
    ScratchFolder folder;
    auto path = folder / "Save1_msgpack.gz";
    std::string old(300, '\0');
    // 7 shares no factor with 256, so the first 256 bytes take every value once, zero and line
    // ends among them.
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>(i * 7);
    WriteByHand(path, old);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error code instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit drops, since a process without privileges could not raise a lowered hard
    // limit again.
    tiny.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // 4096 bytes cannot fit under a limit of 64. The error is checked only after the limit and the
    // handler are put back, because a failing ASSERT returns at once and would leave them in force
    // for later tests.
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


// Everything a reader may be handed where a file should be: only absence is Missing, and nothing
// waits (a FIFO without a writer would block an ordinary open for ever).
TEST(ReadRegularFile, SaysWhyForEveryKindOfName) {
    ScratchFolder folder;
    // Twelve bytes long: a limit of 12 lets the file through and 11 does not, so the limit is
    // inclusive.
    WriteByHand(folder / "file", "twelve bytes");
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("file", folder / "link");
    // The link names itself, so following it runs into the system's limit on links.
    std::filesystem::create_symlink("loop", folder / "loop");
    std::filesystem::create_symlink("nowhere", folder / "dangling");
    struct Case {
        std::filesystem::path path;
        std::uint64_t limit;
        FileFault fault;
        std::string said;
    };
    // A path below an ordinary file counts as missing, since nothing can exist there. A looping
    // link does not, since the system gives up before it learns what is at the end.
    const Case cases[] = {
        {folder / "file", 12, FileFault::None, ""},
        {folder / "link", 100, FileFault::None, ""},
        {folder / "file", 11, FileFault::TooLarge, "is larger than 11 bytes"},
        {folder / "none", 100, FileFault::Missing, "No such file"},
        {folder / "dangling", 100, FileFault::Missing, "No such file"},
        {folder / "file" / "below", 100, FileFault::Missing, "Not a directory"},
        {folder / "folder", 100, FileFault::NotRegular, "(a folder)"},
        {folder / "fifo", 100, FileFault::NotRegular, "(a FIFO)"},
        {"/dev/null", 100, FileFault::NotRegular, "(a character device)"},
        {folder / "loop", 100, FileFault::Unreadable, "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        const FileContents read = ReadRegularFile(c.path, c.limit);
        EXPECT_EQ(read.fault, c.fault) << c.path;
        EXPECT_THAT(read.error, ::testing::HasSubstr(c.said)) << c.path;
        EXPECT_EQ(read.bytes.size(), c.fault == FileFault::None ? 12u : 0u) << c.path;
    }
    EXPECT_EQ(ReadFileText(folder / "fifo"), std::nullopt);
    EXPECT_EQ(ReadFileText(folder / "file", 4), std::nullopt);
}

TEST(ReadRegularFile, AFileThatCannotBeOpenedIsUnreadableNotMissing) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    ScratchFolder folder;
    WriteByHand(folder / "file", "secret");
    // With no permission bits the open is refused although the name exists. Root passes such
    // checks, hence the skip above.
    std::filesystem::permissions(folder / "file", std::filesystem::perms::none);
    EXPECT_EQ(ReadRegularFile(folder / "file", 100).fault, FileFault::Unreadable);
}

TEST(LookAt, OnlyAbsenceIsAbsent) {
    ScratchFolder folder;
    WriteByHand(folder / "file", "x");
    std::filesystem::create_symlink("nowhere", folder / "dangling");
    std::filesystem::create_symlink("loop", folder / "loop");
    EXPECT_EQ(LookAt(folder / "file").presence, Presence::Present);
    // ReadRegularFile calls such a link Missing because it follows it; LookAt stops at the link
    // itself.
    EXPECT_EQ(LookAt(folder / "dangling").presence, Presence::Present) << "a link is there, wherever it points";
    EXPECT_EQ(LookAt(folder / "none").presence, Presence::Absent);
    EXPECT_EQ(LookAt(folder / "file" / "below").presence, Presence::Absent);
    // Here the loop stands where a folder is needed, so the system cannot tell whether the name
    // exists, and the answer must not pass for absence.
    const PathLook throughLoop = LookAt(folder / "loop" / "Save1_msgpack.gz");
    EXPECT_EQ(throughLoop.presence, Presence::Unknown);
    EXPECT_THAT(throughLoop.error, ::testing::HasSubstr("Too many levels of symbolic links"));
}

TEST(ResolveOutputPath, RefusesWhatCannotTakeAFileAndFollowsLinks) {
    ScratchFolder folder;
    WriteByHand(folder / "file", "x");
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    // A relative link counts from the folder that holds it. chain leads to dangling and on to
    // folder/target, which does not exist yet but has a folder to be created in.
    std::filesystem::create_symlink("folder/target", folder / "dangling");
    std::filesystem::create_symlink("dangling", folder / "chain");
    std::filesystem::create_symlink(folder / "file", folder / "absolute");
    std::filesystem::create_symlink("loop", folder / "loop");
    std::filesystem::create_symlink("fifo", folder / "to-fifo");
    struct Case {
        std::filesystem::path path;
        std::filesystem::path target;  // empty: refused
        std::string said;
    };
    const Case cases[] = {
        {folder / "file", folder / "file", ""},
        {folder / "new", folder / "new", ""},
        {folder / "dangling", folder / "folder/target", ""},
        {folder / "chain", folder / "folder/target", ""},
        {folder / "absolute", folder / "file", ""},
        {"", "", "no file name given"},
        {folder / "folder", "", "(a folder)"},
        {folder / "fifo", "", "(a FIFO)"},
        {folder / "to-fifo", "", "(a FIFO)"},
        {"/dev/null", "", "(a character device)"},
        {folder / "loop", "", "too many levels of links"},
        {folder / "none" / "file", "", "no folder"},
        {folder / "file" / "below", "", "is not a folder"},
    };
    for (const Case& c : cases) {
        const OutputPath output = ResolveOutputPath(c.path);
        EXPECT_EQ(output.target, c.target) << c.path;
        EXPECT_THAT(output.error, ::testing::HasSubstr(c.said)) << c.path;
        // The result converts to true exactly when there is a target, so a caller can test it
        // before use.
        EXPECT_EQ(static_cast<bool>(output), c.target != "") << c.path;
    }
    EXPECT_EQ(CheckOutputPath("--out", ""), "--out: no file name given");
    EXPECT_EQ(CheckOutputPath("--out", folder / "file"), std::nullopt);
}

// A player's settings kept elsewhere through a link stay so: the file at the end of the link is
// replaced beside itself, and the link is left as it was.
TEST(WriteFileAtomically, WritesThroughALinkWhichStaysALink) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "elsewhere");
    WriteByHand(folder / "elsewhere" / "SystemData", "old");
    std::filesystem::create_symlink("elsewhere/SystemData", folder / "SystemData");
    ASSERT_EQ(WriteFileAtomically(folder / "SystemData", std::string_view("new")), std::nullopt);
    // Renaming a new file onto the link's own path would put a regular file in its place, so the
    // link has to be followed before the write.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "SystemData"));
    EXPECT_EQ(std::filesystem::read_symlink(folder / "SystemData"), "elsewhere/SystemData");
    EXPECT_EQ(ReadFileText(folder / "elsewhere" / "SystemData"), "new");
    EXPECT_THAT(folder.Names(), ::testing::UnorderedElementsAre("SystemData", "elsewhere"));
}

TEST(WriteFileAtomically, RefusesAFifoAtOnceAndLeavesIt) {
    ScratchFolder folder;
    ASSERT_EQ(::mkfifo((folder / "shot.png").c_str(), 0644), 0);
    // Opening a FIFO for writing waits for a reader, and there is none here, so a plain open would
    // hang the test.
    const auto error = WriteFileAtomically(folder / "shot.png", std::string_view("png"));
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, ::testing::HasSubstr("(a FIFO)"));
    struct stat info {};
    ASSERT_EQ(::lstat((folder / "shot.png").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_THAT(folder.Names(), ElementsAre("shot.png"));
}

TEST(QuoteWord, CutsLongWordsAtACharacter) {
    const std::string eighty(80, 'a');
    struct Case {
        std::string word;
        std::string quoted;
    };
    std::string wide;
    // This character takes three bytes in UTF-8, so 80 of them are 240 bytes. A cut at 80 bytes
    // would fall inside the 27th, as 26 fill 78.
    for (int i = 0; i < 81; ++i) wide += "城";
    std::string wideEighty;
    for (int i = 0; i < 80; ++i) wideEighty += "城";
    // Eighty characters stay whole; an 81st brings the cut, and the dots are added to the 80 that
    // are kept.
    const Case cases[] = {
        {"clik", "'clik'"},
        {"", "''"},
        {eighty, "'" + eighty + "'"},
        {eighty + "b", "'" + eighty + "...'"},
        {std::string(2'000'000, 'x'), "'" + std::string(80, 'x') + "...'"},
        {wide, "'" + wideEighty + "...'"},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteWord(c.word), c.quoted) << c.word.substr(0, 20);
}

}  // namespace
}  // namespace veltrane::engine
