/*
 * Runs the built program as a child process to create cities in save slots or plain files, then
 * inspects what it leaves on disk, through its info command or by reading the files directly. The
 * fixture gives each test its own scratch folder as the working directory, so a relative path such
 * as data lands inside it. Tests of failed saves take a snapshot of the data folder before the run
 * and compare it afterwards. The snapshot knows names and bytes only, so the last test compares
 * modes and owners separately.
 */
#include "engine/files.h"
#include "engine/png.h"

#include "run_process.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

namespace veltrane::app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using veltrane::testing::Lines;
using veltrane::testing::ProcessResult;
using veltrane::testing::RunProcess;
using veltrane::testing::ScratchFolder;

class NewCitySlot : public ::testing::Test {
protected:
    ProcessResult Veltrane(std::vector<std::string> arguments, const std::string& locale = "en_GB.UTF-8") {
        // The list is taken by value, so putting the executable in front leaves the caller's
        // arguments alone.
        arguments.insert(arguments.begin(), VELTRANE_EXECUTABLE);
        // LC_ALL and LC_MESSAGES outrank LANG, so they are set here as well; otherwise the
        // tester's own locale could decide the language.
        return RunProcess(arguments, folder_.Path(),
                          {{"XDG_DATA_HOME", (folder_ / "xdg").string()},
                           {"LC_ALL", ""},
                           {"LC_MESSAGES", ""},
                           {"LANG", locale}});
    }
    ProcessResult NewCity(const std::string& slot, const std::string& data = "data") {
        return Veltrane({"new-city", "--size", "0", "--slot", slot, "--data-dir", data});
    }
    nlohmann::json Info(const fs::path& file) {
        auto result = Veltrane({"info", file.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // With exceptions turned off, output that is not JSON gives a discarded value instead of
        // throwing a parse error.
        return nlohmann::json::parse(result.out, nullptr, false);
    }
    // Keeps the order of the index, because a test checks that saving again does not move an
    // entry.
    static std::vector<std::string> IndexFiles(const nlohmann::json& settings) {
        std::vector<std::string> files;
        for (const auto& entry : settings["saveIndex"]) files.push_back(entry["file"]);
        return files;
    }
    fs::path Data() const { return folder_ / "data"; }
    fs::path Saves() const { return folder_ / "data" / "PlayerSaveData"; }
    void Write(const fs::path& file, std::string_view text) {
        fs::create_directories(file.parent_path());
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(engine::WriteFileAtomically(file, text), std::nullopt);
    }
    // Every file and folder below the data folder, with the files' bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> entries;
        std::error_code error;
        if (!fs::exists(Data(), error)) return entries;
        // One failure case puts a plain file where the data folder belongs, and a directory
        // iterator cannot walk that.
        if (fs::is_regular_file(Data())) return {{"data", engine::ReadFileText(Data()).value_or("?")}};
        for (const auto& entry : fs::recursive_directory_iterator(Data())) {
            const std::string name = fs::relative(entry.path(), folder_.Path()).string();
            // Whatever is not a regular file gets the same mark without being opened. Reading the
            // FIFO of one failure case would wait for a writer.
            entries[name] = entry.is_regular_file() ? engine::ReadFileText(entry.path()).value_or("?") : "(folder)";
        }
        return entries;
    }

    ScratchFolder folder_;
};

TEST_F(NewCitySlot, TheFirstStartTakesTheLanguageOfTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* cityName;  // a new city's, in that language
    };
    // Only some locales have a language of their own here: fr_FR.UTF-8 and a bare zh without a
    // region both fall back to English.
    const Case cases[] = {{"zh_TW.UTF-8", "TC", "新城市"},    {"de_DE.UTF-8", "DE", "Neue Stadt"},
                          {"zh_CN.UTF-8", "SC", "新城市"},    {"ja_JP.UTF-8", "JP", "新しい都市"},
                          {"fr_FR.UTF-8", "EN", "New City"}, {"zh", "EN", "New City"}};
    for (const Case& c : cases) {
        // A data folder for each locale makes every case a first start, with no settings file left
        // by the case before.
        const std::string data = std::string("data-") + c.locale;
        auto result = Veltrane({"new-city", "--size", "0", "--slot", "quick", "--data-dir", data}, c.locale);
        ASSERT_EQ(result.exitCode, 0) << c.locale << ": " << result.err;
        nlohmann::json settings = Info(folder_ / data / "SystemData");
        EXPECT_EQ(settings["kind"], "settings");
        EXPECT_EQ(settings["language"], c.language) << c.locale;
        EXPECT_EQ(settings["options"]["FirstEnterGame"], false);
        EXPECT_EQ(nlohmann::json::parse(result.out)["index"]["CityName"], c.cityName) << c.locale;
        // A bare save file has no settings: its city takes the locale's language too.
        const std::string bare = "bare-" + std::string(c.language) + ".gz";
        // The name comes from the language, so bare-EN.gz is written twice, for fr_FR.UTF-8 and
        // again for zh.
        ASSERT_EQ(Veltrane({"new-city", "--size", "0", "--out", bare}, c.locale).exitCode, 0);
        EXPECT_EQ(Info(folder_ / bare)["cityName"], c.cityName) << c.locale;
    }
}

TEST_F(NewCitySlot, SavesAsTheGameDoesBesideAnOlderSlotAndKeepsTheEntryInPlace) {
    // Slot 1 is taken by a file of the current naming and slot 2 by one without the suffix. Both
    // count as used, so "quick" must pick Save3.
    Write(Saves() / "Save1_msgpack.gz", "");
    Write(Saves() / "Save2", "an older object graph");

    auto first = NewCity("quick");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    nlohmann::json written = nlohmann::json::parse(first.out);
    EXPECT_EQ(written["slot"], "Save3");
    EXPECT_EQ(written["tiles"], 715);
    // Named as the game scene names a new city, in the settings' language (English on this locale).
    EXPECT_EQ(written["index"]["CityName"], "New City");
    EXPECT_EQ(written["index"]["AutoSave"], false);
    nlohmann::json save = Info(Saves() / "Save3_msgpack.gz");
    EXPECT_EQ(save["kind"], "save");
    EXPECT_EQ(save["tiles"], 715);
    auto shot = engine::ReadFileBytes(Saves() / "Screenshot_Save3.png");
    ASSERT_TRUE(shot);
    auto image = engine::LoadPng(*shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height, 720);
    EXPECT_EQ(image->width, 1228);

    ASSERT_EQ(NewCity("AutoSave").exitCode, 0);
    // The slot can also be given as its file name. Saving Save3 again after AutoSave must update
    // its entry at the front, neither adding a second one nor moving it to the end.
    auto again = NewCity("Save3_msgpack.gz");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    nlohmann::json settings = Info(Data() / "SystemData");
    EXPECT_EQ(IndexFiles(settings), (std::vector<std::string>{"Save3_msgpack.gz", "AutoSave_msgpack.gz"}));
    const nlohmann::json& entry = settings["saveIndex"][0]["fields"];
    for (const char* key : {"DisplayName", "MapSize", "SaveDate", "CityName", "GameDate", "Money", "Population",
                            "TotalPlayTime", "AutoSave", "GameDifficulty"}) {
        EXPECT_TRUE(entry.contains(key)) << key;
    }
    // The flag follows the slot: the quick save into Save3 had it false, the AutoSave slot has it
    // true.
    EXPECT_EQ(settings["saveIndex"][1]["fields"]["AutoSave"], true);
    EXPECT_TRUE(fs::exists(Saves() / "Save2"));
    EXPECT_TRUE(fs::exists(Saves() / "Screenshot_AutoSave.png"));
}

TEST_F(NewCitySlot, AFailureSaysWhyInOneLineAndChangesNothing) {
    // The message may quote only the first 80 of the 5000 characters. The string is built out here
    // because a Case keeps just a pointer to its message, which must stay valid through the loop.
    const std::string longSlot = "--slot: not a slot: '" + std::string(80, 'S') + "...' (";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> arguments;
        int exitCode;
        const char* message;
    };
    // Settings that cannot be read or decoded end with exit code 2, the other refusals with 1.
    const Case cases[] = {
        {"a path for a slot", [] {}, {"--slot", "../Save1"}, 1, "not a slot"},
        {"no slot name", [] {}, {"--slot", "Town"}, 1, "not a slot"},
        {"a long slot name", [] {}, {"--slot", std::string(5000, 'S')}, 1, longSlot.c_str()},
        {"damaged settings", [&] { Write(Data() / "SystemData", "garbage"); }, {"--slot", "quick"}, 2,
         "damaged settings file"},
        {"screenshot in the way",
         [&] { fs::create_directories(Saves() / "Screenshot_Save1.png" / "x"); },
         {"--slot", "Save1"}, 1, "screenshot"},
        {"settings not a file", [&] { fs::create_directories(Data() / "SystemData" / "x"); }, {"--slot", "Save1"}, 2,
         "unreadable settings file"},
        // Refused at once: an ordinary open would wait for a writer for ever.
        {"settings a FIFO",
         [&] {
             // mkfifo does not create missing parent folders, so the data folder has to come
             // first.
             fs::create_directories(Data());
             ASSERT_EQ(::mkfifo((Data() / "SystemData").c_str(), 0644), 0);
         },
         {"--slot", "quick"}, 2, "unreadable settings file"},
        {"a file for the data folder", [&] { Write(Data(), "a file"); }, {"--slot", "quick", "--data-dir", "data/d"}, 1,
         "save folder"},
        {"every slot taken",
         [&] {
             // Fills Save1 to Save99, which leaves "quick" no number to choose.
             for (int n = 1; n <= 99; ++n) Write(Saves() / ("Save" + std::to_string(n)), "");
         },
         {"--slot", "quick"}, 1, "every slot"},
    };
    for (const Case& c : cases) {
        std::error_code error;
        // The case before may have left a folder, a FIFO or a plain file at this path, so all of
        // it goes before the next one prepares.
        fs::remove_all(Data(), error);
        c.prepare();
        // Taken after prepare, so that the obstacle itself belongs to the state that must survive.
        const auto before = Snapshot();
        std::vector<std::string> arguments = {"new-city", "--size", "0"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // Adds the usual data folder unless the case brings its own, as the one with a file in the
        // folder's place does.
        if (std::find(arguments.begin(), arguments.end(), "--data-dir") == arguments.end()) {
            arguments.insert(arguments.end(), {"--data-dir", "data"});
        }
        auto result = Veltrane(arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << c.name;
        ASSERT_EQ(Lines(result.err).size(), 1u) << c.name << ": " << result.err;
        EXPECT_THAT(result.err, HasSubstr(c.message)) << c.name;
        // Where nothing was prepared the snapshot is empty, so even a PlayerSaveData folder
        // created before the refusal would show.
        EXPECT_EQ(Snapshot(), before) << c.name;
    }
}

// A data folder given as a link that points nowhere is the player's: a failed save leaves it.
TEST_F(NewCitySlot, AFailedSaveKeepsADanglingDataFolderLink) {
    // The target's parent folder does not exist either, so following the link cannot create the
    // data folder in a single step.
    fs::create_symlink(folder_ / "nowhere" / "data", Data());
    auto result = NewCity("Save1");
    EXPECT_NE(result.exitCode, 0);
    ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
    // symlink_status looks at the link itself; status would follow it and find nothing.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Data())));
    EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
}

TEST_F(NewCitySlot, AnOutputThatCannotTakeTheSaveIsRefusedFirst) {
    fs::create_directories(folder_ / "a-folder");
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0644), 0);
    struct Case {
        std::string out;
        std::string message;
    };
    const Case cases[] = {
        {"", "--out: no file name given"},
        {"fifo", "--out: fifo is not a regular file (a FIFO)"},
        {"a-folder", "--out: a-folder is not a regular file (a folder)"},
        {"/dev/null", "(a character device)"},
        {"no-folder/city.gz", "--out: no folder no-folder"},
    };
    for (const Case& c : cases) {
        auto result = Veltrane({"new-city", "--size", "0", "--out", c.out});
        EXPECT_EQ(result.exitCode, 1) << c.out;
        ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_THAT(result.err, HasSubstr(c.message)) << c.out;
    }
    // A refused output must leave no partial or temporary file in the folder either.
    EXPECT_TRUE(fs::is_empty(folder_ / "a-folder"));
    EXPECT_TRUE(fs::is_fifo(folder_ / "fifo"));
}

// A save file kept elsewhere through a link is written there, and the link stays.
TEST_F(NewCitySlot, AnOutputLinkIsWrittenThrough) {
    fs::create_directories(folder_ / "elsewhere");
    // A relative target is resolved from the link's own folder. It does not exist yet, so the save
    // has to create the file through a link that still points at nothing.
    fs::create_symlink("elsewhere/city.gz", folder_ / "city.gz");
    auto result = Veltrane({"new-city", "--size", "0", "--out", "city.gz"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Renaming a finished file onto the link's path would replace the link with a regular file.
    EXPECT_TRUE(fs::is_symlink(folder_ / "city.gz"));
    EXPECT_TRUE(fs::is_regular_file(folder_ / "elsewhere" / "city.gz"));
    EXPECT_EQ(Info(folder_ / "city.gz")["kind"], Info(folder_ / "elsewhere" / "city.gz")["kind"]);
}

TEST_F(NewCitySlot, AGameRunStartsTheGameManagerInItsFirstScene) {
    auto fresh = Veltrane({"--headless", "--frames", "2", "--data-dir", "data"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_TRUE(fs::is_directory(Saves()));
    // The settings file comes with the first change of a setting, not with the start.
    EXPECT_FALSE(fs::exists(Data() / "SystemData"));

    // The second start uses the same data folder. Unlike new-city, which refuses damaged settings,
    // a game run sets them aside under another name, says so and goes on.
    Write(Data() / "SystemData", "garbage");
    auto damaged = Veltrane({"--headless", "--frames", "2", "--data-dir", "data"});
    ASSERT_EQ(damaged.exitCode, 0) << damaged.err;
    EXPECT_EQ(engine::ReadFileText(Data() / "SystemData.bad"), "garbage");
    EXPECT_THAT(damaged.err, HasSubstr("SystemData.bad"));
}

// The exit code and the wording match what new-city gives for the same damage.
TEST_F(NewCitySlot, InfoSaysADamagedSettingsFileIsDamaged) {
    Write(Data() / "SystemData", "garbage");
    auto result = Veltrane({"info", (Data() / "SystemData").string()});
    EXPECT_EQ(result.exitCode, 2);
    ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_THAT(result.err, HasSubstr("damaged settings file"));
}

}  // namespace
}  // namespace veltrane::app

namespace veltrane::app {
namespace {

// A save that fails puts back the very files it had replaced: their bytes, mode and owner.
TEST_F(NewCitySlot, AFailedSaveLeavesTheOlderFilesAsTheyWereOwnerAndModeIncluded) {
    // Saving into another slot first creates the settings file, so the failing save has an older
    // one to put back.
    ASSERT_EQ(NewCity("Save2").exitCode, 0);
    const fs::path settings = Data() / "SystemData";
    const fs::path save = Saves() / "Save1_msgpack.gz";
    Write(save, "the older city");
    ::chmod(settings.c_str(), 0640);
    ::chmod(save.c_str(), 0600);
    // Only the superuser can give a file away; the owner is then checked as well.
    const bool superuser = ::geteuid() == 0;
    // The two files get different owners, so restoring one with the other's would be noticed.
    if (superuser) {
        ASSERT_EQ(::chown(settings.c_str(), 4321, 4321), 0);
        ASSERT_EQ(::chown(save.c_str(), 4322, 4322), 0);
    }
    struct stat settings_before {}, save_before {};
    ASSERT_EQ(::stat(settings.c_str(), &settings_before), 0);
    ASSERT_EQ(::stat(save.c_str(), &save_before), 0);
    const auto filesBefore = Snapshot();
    // A file cannot be renamed over a folder, and the x inside keeps a plain remove from clearing
    // it. The snapshot was taken before this, so the obstacle has to go again before the
    // comparison.
    fs::create_directories(Saves() / "Screenshot_Save1.png" / "x");

    auto result = NewCity("Save1");
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_THAT(result.err, HasSubstr("screenshot"));
    fs::remove_all(Saves() / "Screenshot_Save1.png");
    EXPECT_EQ(Snapshot(), filesBefore);
    for (const auto& [file, before] : {std::pair{settings, settings_before}, std::pair{save, save_before}}) {
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        // The bytes alone could also match in a freshly written copy, but such a copy would take
        // its mode from its creation and its owner from the running process.
        EXPECT_EQ(after.st_mode, before.st_mode) << file;
        EXPECT_EQ(after.st_uid, before.st_uid) << file;
        EXPECT_EQ(after.st_gid, before.st_gid) << file;
    }
}

}  // namespace
}  // namespace veltrane::app
