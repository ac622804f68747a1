/*
 * Checks how a game manager starts: which scene makes it read the settings, what it falls back to
 * when they are missing, damaged or unreadable, and when it may write them again. Each test
 * arranges the data folder and the rig's switches first, because Start runs the whole startup at
 * once, and then compares the settings in memory, the files on disk and the recorded alerts. The
 * later tests cover the wording of play time and the removal of temporary files left behind by
 * processes that were killed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_manager_support.h"
#include "engine/files.h"
#include "engine/system_info.h"
#include "game/file_io.h"
#include "game/system_language.h"
#include "state/settings_file.h"

namespace veltrane::game {
namespace {

using testing::GameManagerRig;

// A missing or undecodable file gives a default record instead of a failure, so a check on a value
// that equals the default does not prove that the file was read.
state::SystemData ReadSettingsFile(const std::filesystem::path& file) {
    auto bytes = engine::ReadFileBytes(file);
    if (!bytes) return {};
    state::Decoded<state::SystemData> read = state::DecodeSettings(*bytes);
    return read ? *read.record : state::SystemData();
}

TEST(GameManagerStart, FirstStartMakesTheSaveFolderAndTheFirstChangeWritesTheLanguageOfTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // A Chinese locale needs its region to pick a script: "zh" alone falls back to EN, as does the
    // plain "C" locale.
    const Case cases[] = {{"zh_TW.UTF-8", "TC"}, {"de_DE.UTF-8", "DE"}, {"zh_CN.UTF-8", "SC"},
                          {"ja_JP.UTF-8", "JP"}, {"zh.UTF-8", "EN"},    {"C", "EN"}};
    for (const Case& c : cases) {
        // The locale string takes the same way as in the game: it is parsed, turned into a
        // language code and handed to the manager as the system language.
        GameManagerRig rig(std::string(SystemLanguageCode(engine::ParseLocale(c.locale))));
        auto manager = rig.Start();
        EXPECT_TRUE(std::filesystem::is_directory(rig.SaveFolder())) << c.locale;
        // Reading or defaulting never writes the settings file.
        EXPECT_FALSE(std::filesystem::exists(rig.Settings())) << c.locale;
        EXPECT_EQ(manager->SysData().Language, c.language) << c.locale;
        EXPECT_TRUE(manager->SysData().CloseQuickBuild);

        // Changing the record in memory writes nothing by itself; the file appears with the
        // explicit save below.
        manager->SysData().Music = false;
        ASSERT_TRUE(manager->saveSystemData());
        state::SystemData written = ReadSettingsFile(rig.Settings());
        EXPECT_EQ(written.Language, c.language) << c.locale;
        // The stored flag is already false after the first write, so the next start does not count
        // as a first one.
        EXPECT_FALSE(written.FirstEnterGame);
        EXPECT_FALSE(written.Music);
        EXPECT_TRUE(rig.notices.alerts.empty());
    }
}

// The mobile switch decides two things: whether the quick build button starts closed, and whether
// pausing the application writes the settings.
TEST(GameManagerStart, AMobileFirstStartShowsTheQuickBuildButtonAndSavesWhenPaused) {
    GameManagerRig rig;
    // Must be set before Start, because the rig copies it into the game context when it builds
    // one.
    rig.isMobile = true;
    auto manager = rig.Start();
    EXPECT_FALSE(manager->SysData().CloseQuickBuild);
    // False means the application resumes, which is no reason to save; only the pause below writes
    // the file.
    manager->OnApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(rig.Settings()));
    manager->OnApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(rig.Settings()));

    GameManagerRig desktop;
    auto other = desktop.Start();
    other->OnApplicationPause(true);
    EXPECT_FALSE(std::filesystem::exists(desktop.Settings()));
}

TEST(GameManagerStart, TheSettingsAreReadInTheFirstSceneOnlyAndPatched) {
    GameManagerRig rig;
    state::SystemData stored;
    stored.FirstEnterGame = false;
    stored.Language = "DE";
    // A sensitivity of 0 and the two null collections are values the start has to repair: the
    // first becomes 0.25 and the others become non-null.
    stored.ClickSensitivity = 0.0f;
    stored.RandomStyleDic.SetNull();
    stored.PassMapList.SetNull();
    ASSERT_EQ(engine::WriteFileAtomically(rig.Settings(), state::EncodeSettings(stored).view()), std::nullopt);

    // The "Cover" scene sets the folder paths but does not read the file, so the language is still
    // SC although DE is stored. Only the "Author" scene that Start creates loads it.
    GameManager& cover = rig.Make();
    cover.OnSceneCreated("Cover");
    EXPECT_EQ(cover.PlayerSaveDataPath(), rig.SaveFolder());
    EXPECT_EQ(cover.SystemDataPath(), rig.Settings());
    EXPECT_EQ(cover.SysData().Language, "SC");

    auto manager = rig.Start();
    EXPECT_EQ(manager->SysData().Language, "DE");
    EXPECT_EQ(manager->SysData().ClickSensitivity, 0.25f);
    EXPECT_FALSE(manager->SysData().RandomStyleDic.IsNull());
    EXPECT_FALSE(manager->SysData().PassMapList.IsNull());
    // A later scene neither reads the file again nor loses what changed since.
    manager->SysData().Music = false;
    // Music was switched off in memory only. Reading the file again in either scene would bring
    // the stored value back and lose the change.
    manager->OnSceneCreated("Author");
    manager->OnSceneCreated("GameScene");
    EXPECT_FALSE(manager->SysData().Music);
}

// A file that can be read but not decoded is moved to "SystemData.bad". That frees the settings
// name, so the defaults can be saved without destroying the player's old bytes.
TEST(GameManagerStart, ADamagedSettingsFileIsKeptAsideNeverOverwrittenAndTheDefaultsStay) {
    GameManagerRig rig;
    const std::string damaged = "not a settings file";
    ASSERT_EQ(engine::WriteFileAtomically(rig.Settings(), damaged), std::nullopt);
    bool achievementsRebuilt = false;
    // Records whether the manager asks for the achievements to be rebuilt, which it must do when
    // the stored settings are lost.
    rig.setup.rebuildAchievements = [&](state::SystemData&) { achievementsRebuilt = true; };
    auto manager = rig.Start();
    EXPECT_TRUE(achievementsRebuilt);
    EXPECT_EQ(engine::ReadFileText(rig.folder / "SystemData.bad"), damaged);
    EXPECT_FALSE(std::filesystem::exists(rig.Settings()));
    ASSERT_EQ(rig.notices.alerts.size(), 1u);
    EXPECT_EQ(rig.notices.alerts[0].key, save_texts::kSettingsDamaged);
    EXPECT_NE(rig.notices.alerts[0].reason.find("SystemData.bad"), std::string::npos) << rig.notices.alerts[0].reason;
    // The first start's rules hold again: the language comes from the system.
    EXPECT_EQ(manager->SysData().Language, "EN");

    // Saving is allowed again because the damaged file has been moved out of the way; where the
    // file cannot be read at all, the save is refused.
    ASSERT_TRUE(manager->saveSystemData());
    EXPECT_EQ(ReadSettingsFile(rig.Settings()).Language, "EN");
    EXPECT_EQ(engine::ReadFileText(rig.folder / "SystemData.bad"), damaged);

    // A second damaged file does not replace the first one kept aside.
    ASSERT_EQ(engine::WriteFileAtomically(rig.Settings(), std::string_view("also damaged")), std::nullopt);
    // The first kept file still holds the name "SystemData.bad", so the second goes to
    // "SystemData.bad2" and both remain.
    rig.Start();
    EXPECT_EQ(engine::ReadFileText(rig.folder / "SystemData.bad"), damaged);
    EXPECT_EQ(engine::ReadFileText(rig.folder / "SystemData.bad2"), "also damaged");
}

// A settings file that is there but cannot be read is not damaged: it stays where and what it is,
// the game starts with the defaults and never writes them over it.
TEST(GameManagerStart, AnUnreadableSettingsFileIsLeftAloneAndNeverOverwritten) {
    // Three things that occupy the settings name but cannot be read as a file: a FIFO, which would
    // block a plain open until a writer came, a folder with an entry in it, and a symbolic link
    // that points to itself.
    const std::function<void(const std::filesystem::path&)> makers[] = {
        [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
        [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "x"); },
        [](const std::filesystem::path& file) { std::filesystem::create_symlink(file.filename(), file); },
    };
    for (const auto& make : makers) {
        GameManagerRig rig;
        make(rig.Settings());
        // Looks at the entry itself without following links; following the link that names itself
        // would end in an error instead of a type.
        const auto kind = std::filesystem::symlink_status(rig.Settings()).type();
        auto manager = rig.Start();
        ASSERT_EQ(rig.notices.alerts.size(), 1u) << static_cast<int>(kind);
        EXPECT_EQ(rig.notices.alerts[0].key, save_texts::kSettingsUnreadable);
        EXPECT_NE(rig.notices.alerts[0].reason.find(rig.Settings().string()), std::string::npos)
            << rig.notices.alerts[0].reason;
        EXPECT_EQ(manager->SysData().Language, "EN");
        // The save must be refused for as long as this manager runs with defaults it could not
        // compare with the file. The type check below confirms that the entry was not replaced.
        EXPECT_FALSE(manager->saveSystemData());
        EXPECT_EQ(std::filesystem::symlink_status(rig.Settings()).type(), kind);
        // Checks the entry itself again, so that a link moved aside would be found even though it
        // leads nowhere.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(rig.folder / "SystemData.bad")));
    }
}

TEST(GameManagerStart, AFailedSettingsWriteLeavesTheFileAndSaysWhy) {
    GameManagerRig rig;
    auto manager = rig.Start();
    ASSERT_TRUE(manager->saveSystemData());
    auto before = engine::ReadFileBytes(rig.Settings());

    // The new writer fails for every path. It is set before Make, so the second manager gets it
    // while the file from the first one is already on disk.
    rig.setup.writeFile = [](const std::filesystem::path&, std::span<const uint8_t>) -> std::optional<std::string> {
        return "No space left on device";
    };
    GameManager& full = rig.Make();
    full.OnSceneCreated("Author");
    full.SysData().Music = false;
    EXPECT_FALSE(full.saveSystemData());
    EXPECT_EQ(engine::ReadFileBytes(rig.Settings()), before);
    ASSERT_EQ(rig.notices.alerts.size(), 1u);
    EXPECT_EQ(rig.notices.alerts[0].key, save_texts::kSettingsSaveFailed);
    // The writer's own message reaches the player unchanged as the reason.
    EXPECT_EQ(rig.notices.alerts[0].reason, "No space left on device");
}

TEST(GameManagerStart, PlayTimeReadsAsDaysHoursAndMinutes) {
    GameManagerRig rig;
    // Only the play time text is replaced by a pattern with placeholders; other keys come back as
    // they are. The expected strings therefore do not depend on a translation.
    rig.setup.translate = [](std::string_view key) {
        return key == save_texts::kPlayTime ? std::string("{days}d {hours}h {minutes}m") : std::string(key);
    };
    GameManager& manager = rig.Make();
    struct Case {
        float seconds;
        const char* text;
    };
    // Parts are cut off, not rounded: 3599.9 seconds is still 59 minutes. 90061 is 86400 + 3600 +
    // 60 + 1, so it gives one of each and the last second is dropped. Negative and NaN input count
    // as 0.
    const Case cases[] = {{0.0f, "0d 0h 0m"},      {3599.9f, "0d 0h 59m"}, {90061.0f, "1d 1h 1m"},
                          {86400.0f, "1d 0h 0m"},  {-5.0f, "0d 0h 0m"},    {std::nanf(""), "0d 0h 0m"}};
    for (const Case& c : cases) EXPECT_EQ(manager.ConvertSecondsToTimeString(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace veltrane::game

namespace veltrane::game {
namespace {

// The id of a process that has ended.
pid_t GoneProcess() {
    // The child leaves at once through _exit, which skips the exit handlers inherited from the
    // test process. Waiting for it matters: until it is reaped, its id would still belong to an
    // existing process.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A save, or a map editor's Finish, killed between its temporary file and the rename leaves the
// temporary file; the next start removes such files once they are some minutes old, and nothing
// else.
TEST(GameManagerStart, StartRemovesTheStaleTemporaryFilesOfKilledSaves) {
    GameManagerRig rig;
    // The folders are made by hand because the files have to be in place before the manager first
    // starts.
    std::filesystem::create_directories(rig.SaveFolder());
    std::filesystem::create_directories(rig.MapFolder());
    // One minute past the age limit, so the files given this time are clearly old enough to be
    // removed.
    const auto old = std::filesystem::file_time_type::clock::now() - kStaleTemporaryAge - std::chrono::minutes(1);
    // The stale flag sets a file's time back before the start; the removed flag is the result
    // expected afterwards.
    struct File {
        std::filesystem::path path;
        bool stale;
        bool removed;
    };
    // A temporary name needs six characters after ".tmp-" and enough age: "fresh1" fits but is too
    // young, while "toolong1" is old but has eight. For kept names the process id decides: an
    // ended process frees the file even when it is new, a running one holds it even when it is
    // old. "12ab" is not a number and the fourteen-digit value is too large for an id, so both
    // stay.
    const File files[] = {
        {rig.SaveFolder() / ".Save1_msgpack.gz.tmp-a1B2c3", true, true},
        {rig.Settings().parent_path() / ".SystemData.tmp-Zz9xQ0", true, true},
        {rig.SaveFolder() / ".Save2_msgpack.gz.tmp-fresh1", false, false},
        {rig.SaveFolder() / ".Save3_msgpack.gz.tmp-toolong1", true, false},
        {rig.SaveFolder() / "Save4_msgpack.gz", true, false},
        {rig.SaveFolder() / ".hidden-notes", true, false},
        {rig.MapFolder() / ".Player_Map1.bytes.tmp-Qw3Er5", true, true},
        {rig.MapFolder() / ".Screenshot_Player_Map1.png.tmp-7yU8i9", true, true},
        {rig.MapFolder() / ".Player_Map2.bytes.tmp-fresh2", false, false},
        {rig.MapFolder() / "Player_Map3.bytes", true, false},
        // The second names a killed new-city --slot kept of the files it replaced go whatever their
        // age (they share their file's times); those of a process still at work stay.
        {KeptFileName(rig.Settings(), GoneProcess()), false, true},
        {KeptFileName(rig.SaveFolder() / "Save5_msgpack.gz", GoneProcess()), true, true},
        {KeptFileName(rig.SaveFolder() / "Save6_msgpack.gz", ::getpid()), true, false},
        {rig.SaveFolder() / ".Save7_msgpack.gz.kept-12ab", true, false},
        {rig.SaveFolder() / ".Save8_msgpack.gz.kept-99999999999999", true, false},
    };
    // The time is set after the write, since writing gives the file the current time.
    for (const File& file : files) {
        ASSERT_EQ(engine::WriteFileAtomically(file.path, std::string_view("left over")), std::nullopt);
        if (file.stale) std::filesystem::last_write_time(file.path, old);
    }
    // A single start has to clean the save folder, the map folder and the data folder that holds
    // the settings.
    rig.Start();
    for (const File& file : files) {
        EXPECT_EQ(std::filesystem::exists(file.path), !file.removed) << file.path.filename();
    }
}

}  // namespace
}  // namespace veltrane::game
