/*
 * Checks how the preferences store behaves against real files in scratch folders. Values travel
 * from the setters through Save into a JSON file, and a second store built on the same path must
 * read them back with their kinds. Reading happens in the constructor, so tests that expect a
 * warning hand the log over there. What the constructor finds decides the rest: a missing file
 * gives a quiet empty store, a damaged one is moved aside, and an unreadable one stays where it is
 * and blocks saving.
 */
#include "engine/files.h"
#include "engine/preferences.h"

#include "engine_test_support.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace veltrane::engine {
namespace {

using ::testing::HasSubstr;
using veltrane::engine::testing::CapturedLog;
using veltrane::testing::ScratchFolder;

TEST(Preferences, ValuesSurviveASaveAndKeepTheirKinds) {
    ScratchFolder folder;
    {
        // The inner scope ends this store before the second one opens, so the values checked later
        // can only have come from the file.
        Preferences prefs(folder / "Preferences.json");
        EXPECT_FALSE(prefs.HasKey("PrivacyAgreed"));
        EXPECT_EQ(prefs.GetInt("PrivacyAgreed"), 0);
        prefs.SetInt("PrivacyAgreed", 1);
        prefs.SetFloat("Volume", 0.25f);
        // The quotes inside the value must be escaped when written to JSON and restored when read.
        prefs.SetString("Name", "Quillmoor \"City\"");
        prefs.SetInt("Gone", 5);
        prefs.DeleteKey("Gone");
        EXPECT_TRUE(prefs.Unsaved());
        ASSERT_EQ(prefs.Save(), std::nullopt);
        EXPECT_FALSE(prefs.Unsaved());
    }
    Preferences prefs(folder / "Preferences.json");
    EXPECT_EQ(prefs.GetInt("PrivacyAgreed"), 1);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("Name"), "Quillmoor \"City\"");
    EXPECT_FALSE(prefs.HasKey("Gone"));
    // Asking for the wrong kind gives the fallback, as a missing key does.
    EXPECT_EQ(prefs.GetInt("Volume", -1), -1);
    EXPECT_EQ(prefs.GetString("PrivacyAgreed", "none"), "none");
}

TEST(Preferences, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The last entry needs its explicit length of 10: it holds a zero byte, at which a plain C
    // string would end after two bytes.
    const std::string damaged[] = {
        "{\"PrivacyAgreed\": {\"int\": 1",                  // cut off
        "[1, 2, 3]",                                       // not an object
        "{\"PrivacyAgreed\": 1}",                          // no kind
        "{\"PrivacyAgreed\": {\"int\": \"1\"}}",           // wrong kind of value
        "{\"A\": {\"int\": 99999999999}}",                 // does not fit
        "{\"A\": {\"int\": 1, \"float\": 2}}",             // two kinds
        std::string("\xff\xfe\x00garbage", 10),
    };
    for (const auto& text : damaged) {
        // A new folder for each case keeps an earlier case's .bad file from satisfying the checks.
        ScratchFolder folder;
        auto file = folder / "Preferences.json";
        ASSERT_EQ(WriteFileAtomically(file, text), std::nullopt);
        CapturedLog log;
        Preferences prefs(file, log.Log());
        EXPECT_FALSE(prefs.HasKey("PrivacyAgreed")) << text;
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_THAT(log.lines[0], HasSubstr("damaged preferences file"));
        auto bad = folder / "Preferences.json.bad";
        EXPECT_EQ(ReadFileText(bad), text);
        EXPECT_FALSE(std::filesystem::exists(file));

        // The damaged file has left the path free, so saving creates a new file there and must not
        // disturb the copy set aside.
        prefs.SetInt("PrivacyAgreed", 1);
        ASSERT_EQ(prefs.Save(), std::nullopt);
        EXPECT_EQ(Preferences(file).GetInt("PrivacyAgreed"), 1);
        EXPECT_EQ(ReadFileText(bad), text);
    }
}

// A file that is there but cannot be read is not damaged: it is neither moved nor written over.
TEST(Preferences, UnreadableFileIsLeftAloneAndNeverWritten) {
    ScratchFolder folder;
    const auto fifo = folder / "Preferences.json";
    // A FIFO exists at the path but is no regular file. An ordinary blocking open for reading
    // would wait for a writer, so a store that tried it would hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    CapturedLog log;
    Preferences prefs(fifo, log.Log());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("unreadable preferences file"));
    prefs.SetInt("PrivacyAgreed", 1);
    const auto error = prefs.Save();
    ASSERT_TRUE(error.has_value());
    EXPECT_THAT(*error, HasSubstr("(a FIFO)"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_FALSE(std::filesystem::exists(folder / "Preferences.json.bad"));
}

TEST(Preferences, MissingFileIsAnEmptyStoreWithoutComplaint) {
    ScratchFolder folder;
    CapturedLog log;
    Preferences prefs(folder / "Preferences.json", log.Log());
    EXPECT_FALSE(prefs.Unsaved());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(folder.Names().empty());
}

TEST(Preferences, FailedSaveIsReportedAndKeepsTheChanges) {
    ScratchFolder folder;
    // The parent folder is never created, so the write has nowhere to go and Save must return an
    // error.
    Preferences prefs(folder / "missing-folder" / "Preferences.json");
    prefs.SetInt("PrivacyAgreed", 1);
    EXPECT_TRUE(prefs.Save().has_value());
    EXPECT_TRUE(prefs.Unsaved());
    EXPECT_EQ(prefs.GetInt("PrivacyAgreed"), 1);
}

}  // namespace
}  // namespace veltrane::engine
