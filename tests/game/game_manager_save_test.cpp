/*
 * Drives a game manager through its save path against a scratch data folder and checks what ends
 * up on disk, in the index and in the recorded notices. Saving runs in stages: a call such as
 * saveGame, QuickSave or AutoSave leaves a request, TakeUpSaveRequest accepts it, WriteTakenSave
 * writes the files, and the screenshot steps follow if a picture is due. Most tests run these
 * stages through DayClockPass, so a check placed before that call sees the request still waiting.
 * The save index lives in the settings file, which is why many tests read both places.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "game_manager_support.h"
#include "engine/files.h"
#include "engine/png.h"
#include "game/file_io.h"
#include "state/save_codec.h"
#include "state/settings_file.h"

namespace veltrane::game {
namespace {

using testing::GameManagerRig;
using testing::Snapshot;

// The keys come back in the index's own order, not sorted, so comparing them with a vector checks
// their order as well as their presence.
std::vector<std::string> IndexKeys(const state::SystemData& settings) {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : *settings.SaveDataDics) keys.push_back(key);
    return keys;
}

// A missing or undecodable settings file gives an empty list, the same as an empty index, so only
// a comparison with a non-empty list proves that the file was readable.
std::vector<std::string> IndexKeysInFile(const std::filesystem::path& file) {
    auto bytes = engine::ReadFileBytes(file);
    if (!bytes) return {};
    state::Decoded<state::SystemData> read = state::DecodeSettings(*bytes);
    return read ? IndexKeys(*read.record) : std::vector<std::string>{};
}

// A save that does not decode gives a fixed text instead of touching the empty record, so a
// comparison with a city name fails with a readable message.
state::Text CityNameIn(const std::filesystem::path& file) {
    FileBytes bytes = ReadWholeFile(file.string(), state::kMaxSaveContentBytes);
    state::Decoded<state::GameData> city = state::DecodeSave(bytes.data.view());
    return city ? city.record->CityName : state::Text("(unreadable)");
}

// A failed ASSERT returns from this helper only, and the calling test goes on; GoogleTest also
// requires the function to return void for it.
void WriteFile(const std::filesystem::path& file, std::string_view text) {
    ASSERT_EQ(engine::WriteFileAtomically(file, text), std::nullopt);
}

// Follows one slot through its whole life: chosen as the first free number, written, overwritten
// in place after an automatic save, and finally deleted with its picture and index entry.
TEST(GameManagerSave, QuickSaveTakesTheFirstFreeSlotKeepsItsIndexPlaceAndDeletingRemovesEverything) {
    GameManagerRig rig;
    auto manager = rig.Start();
    // Slot 1 is occupied by an empty file of the newer name form and slot 2 by a file without the
    // suffix. Both forms count as taken, so the first free number is 3.
    WriteFile(rig.SaveFolder() / "Save1_msgpack.gz", "");
    WriteFile(rig.SaveFolder() / "Save2", "an older object graph");
    manager->PlayerGameData().CityName = "First";
    manager->PlayerGameData().mapData->TileDataListInit(0);

    ASSERT_TRUE(manager->QuickSave());
    // QuickSave's true result means the request was accepted, not that a file exists. Until the
    // pass below writes it, the save counts as not done and the notice against quitting stays up.
    EXPECT_FALSE(manager->IsSaveDone());
    EXPECT_TRUE(rig.notices.noQuitShown);
    // Nothing is written before the day clock takes the request up.
    EXPECT_FALSE(std::filesystem::exists(rig.SaveFolder() / "Save3_msgpack.gz"));
    GameManagerRig::DayClockPass(*manager);
    EXPECT_TRUE(manager->IsSaveDone());
    EXPECT_FALSE(rig.notices.noQuitShown);
    // The selection holds the bare slot name, while the file and the index key carry the
    // "_msgpack.gz" suffix.
    EXPECT_EQ(manager->SelectFileName(), "Save3");
    EXPECT_EQ(CityNameIn(rig.SaveFolder() / "Save3_msgpack.gz"), "First");
    auto shot = engine::ReadFileBytes(rig.SaveFolder() / "Screenshot_Save3.png");
    ASSERT_TRUE(shot);
    auto image = engine::LoadPng(*shot);
    ASSERT_TRUE(image);
    // The rig's screen delivers 1280x720, so the stored picture has the same height but is 52
    // columns narrower.
    EXPECT_EQ(image->width, 1228);
    EXPECT_EQ(image->height, 720);
    // Reading the keys from disk rather than from the manager shows that the pass also wrote the
    // settings file with the new entry.
    EXPECT_EQ(IndexKeysInFile(rig.Settings()), std::vector<std::string>{"Save3_msgpack.gz"});
    ASSERT_EQ(rig.notices.notices.size(), 1u);
    // The play clock was not started and the rig's steady clock has not moved, so days, hours and
    // minutes are all 0.
    EXPECT_EQ(rig.notices.notices[0], "保存完毕*n本存档已游玩0天 0小时 0分");
    EXPECT_TRUE(std::filesystem::exists(rig.SaveFolder() / "Save2"));

    manager->AutoSave();
    GameManagerRig::DayClockPass(*manager);
    manager->PlayerGameData().CityName = "Second";
    // Save3 is still selected from the first quick save, so this one overwrites it instead of
    // searching for a free number and taking Save4.
    ASSERT_TRUE(manager->QuickSave());
    GameManagerRig::DayClockPass(*manager);
    EXPECT_EQ(CityNameIn(rig.SaveFolder() / "Save3_msgpack.gz"), "Second");
    // Save3 stays ahead of AutoSave although it was written last. An index that removed and
    // appended the key on each save would give the opposite order.
    EXPECT_EQ(IndexKeysInFile(rig.Settings()), (std::vector<std::string>{"Save3_msgpack.gz", "AutoSave_msgpack.gz"}));
    EXPECT_TRUE(rig.notices.alerts.empty());

    // Deletion takes the full index key. It must remove the save, its screenshot and the entry in
    // the settings file, and clear the selection, which still named this slot.
    ASSERT_TRUE(manager->DeleteSave("Save3_msgpack.gz"));
    EXPECT_FALSE(std::filesystem::exists(rig.SaveFolder() / "Save3_msgpack.gz"));
    EXPECT_FALSE(std::filesystem::exists(rig.SaveFolder() / "Screenshot_Save3.png"));
    EXPECT_EQ(IndexKeysInFile(rig.Settings()), std::vector<std::string>{"AutoSave_msgpack.gz"});
    EXPECT_EQ(manager->SelectFileName(), "");
    // Index keys come from a file: one that names a file elsewhere deletes nothing.
    EXPECT_FALSE(manager->DeleteSave("../SystemData"));
    EXPECT_TRUE(std::filesystem::exists(rig.Settings()));
}

// The older form is a file named by the bare slot, without a suffix. Saving to that slot must
// leave one file and one index key, both with the suffix.
TEST(GameManagerSave, SavingASlotOfTheOlderFormWritesTheNewFormAndRemovesTheOldFile) {
    GameManagerRig rig;
    auto manager = rig.Start();
    WriteFile(rig.SaveFolder() / "Save2", "an older object graph");
    manager->SetSelectFileName("Save2");
    ASSERT_TRUE(manager->saveGame());
    GameManagerRig::DayClockPass(*manager);
    EXPECT_TRUE(std::filesystem::exists(rig.SaveFolder() / "Save2_msgpack.gz"));
    EXPECT_FALSE(std::filesystem::exists(rig.SaveFolder() / "Save2"));
    EXPECT_EQ(IndexKeys(manager->SysData()), std::vector<std::string>{"Save2_msgpack.gz"});
}

TEST(GameManagerSave, QuickSaveWithEverySlotTakenSaysSo) {
    GameManagerRig rig;
    auto manager = rig.Start();
    // Odd numbers get the newer name form and even ones the older: Save1_msgpack.gz, Save2,
    // Save3_msgpack.gz and so on up to 99. A search that looked at one form only would find a free
    // slot.
    for (int n = 1; n <= 99; ++n) {
        WriteFile(rig.SaveFolder() / ("Save" + std::to_string(n) + (n % 2 ? "_msgpack.gz" : "")), "");
    }
    EXPECT_FALSE(manager->QuickSave());
    // The refusal must leave no request behind; otherwise the manager would report an unfinished
    // save that has no slot to go to.
    EXPECT_TRUE(manager->IsSaveDone());
    ASSERT_EQ(rig.notices.alerts.size(), 1u);
    EXPECT_EQ(rig.notices.alerts[0].key, save_texts::kSlotsFull);
    EXPECT_EQ(manager->SelectFileName(), "");

    // A save with no slot at all is refused the same way, never written as "_msgpack.gz".
    EXPECT_FALSE(manager->saveGame());
    // The slots-full alert is still in the list, so the newest one is read from the back.
    EXPECT_EQ(rig.notices.alerts.back().key, save_texts::kNoSlotSelected);
    EXPECT_TRUE(manager->IsSaveDone());
}

// Builds a good Save1 and an older-form Save2 first, then repeats the saves with a manager whose
// writer is refused. Neither the files nor the index may change, and the older Save2 must survive
// because its replacement was not written.
TEST(GameManagerSave, AFailedWriteChangesNoFileAndReportsNoSuccess) {
    GameManagerRig rig;
    auto manager = rig.Start();
    manager->SetSelectFileName("Save1");
    manager->saveGame();
    GameManagerRig::DayClockPass(*manager);
    WriteFile(rig.SaveFolder() / "Save2", "an older object graph");
    // The snapshot maps each file's relative path to its bytes, so a leftover, missing or altered
    // file makes the later comparison fail.
    const auto folderBefore = Snapshot(rig.SaveFolder());
    const auto settingsBefore = engine::ReadFileBytes(rig.Settings());
    const std::size_t noticesBefore = rig.notices.notices.size();

    // A read-only save folder, as a writer that is refused there would see it.
    const std::filesystem::path saveFolder = rig.SaveFolder();
    // The writer is replaced before Make, which passes the setup to the new manager. Only files
    // directly in the save folder are refused. The settings file lies one level up and could still
    // be written, so its unchanged bytes show that a failed save is kept out of the index.
    rig.setup.writeFile = [saveFolder](const std::filesystem::path& path,
                                        std::span<const uint8_t> bytes) -> std::optional<std::string> {
        if (path.parent_path() == saveFolder) return "cannot create a temporary file beside " + path.string() +
                                                         ": Permission denied";
        return engine::WriteFileAtomically(path, bytes);
    };
    GameManager& readOnly = rig.Make();
    readOnly.OnSceneCreated("Author");
    // Both slots and the automatic save are requested before a single pass, so one pass has to
    // handle three failures.
    for (const char* slot : {"Save1", "Save2"}) {
        readOnly.SetSelectFileName(slot);
        readOnly.saveGame();
    }
    readOnly.AutoSave();
    GameManagerRig::DayClockPass(readOnly);

    EXPECT_EQ(Snapshot(rig.SaveFolder()), folderBefore);
    EXPECT_EQ(engine::ReadFileBytes(rig.Settings()), settingsBefore);
    // One alert for each of Save1, Save2 and the automatic save: the first failure neither hides
    // the others nor stops them from being tried.
    ASSERT_EQ(rig.notices.alerts.size(), 3u);
    for (const auto& alert : rig.notices.alerts) {
        EXPECT_EQ(alert.key, save_texts::kSaveFailed);
        EXPECT_NE(alert.reason.find("Permission denied"), std::string::npos) << alert.reason;
    }
    EXPECT_EQ(rig.notices.notices.size(), noticesBefore);
    // A picture is due only for a save that was written; one taken here would belong to no save.
    EXPECT_FALSE(readOnly.ScreenshotPending());
    EXPECT_TRUE(readOnly.IsSaveDone());
    EXPECT_FALSE(rig.notices.noQuitShown);
    // The automatic save's event ends even though nothing was written.
    EXPECT_EQ(rig.notices.autosaveEventsEnded, 1);
}

// Uses the real atomic writer against folders arranged so that it fails, where the test above uses
// a fake refusal.
TEST(GameManagerSave, RealWriteFailuresChangeNoFile) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& data, const std::filesystem::path& saves)> prepare;
    };
    const Case cases[] = {
        // The slot's file name is taken by a folder: the rename over it fails.
        {"folder in the way", [](const auto&, const auto& saves) {
             std::filesystem::create_directories(saves / "Save1_msgpack.gz" / "inside");
         }},
        // A file where the save folder should be.
        {"no save folder", [](const auto&, const auto& saves) {
             std::filesystem::remove_all(saves);
             WriteFile(saves, "a file, not a folder");
         }},
    };
    for (const Case& c : cases) {
        GameManagerRig rig;
        auto manager = rig.Start();
        // Puts a settings file in place before the snapshot, so that an index entry written after
        // a failed save would show up as changed bytes.
        ASSERT_TRUE(manager->saveSystemData());
        c.prepare(rig.folder.Path(), rig.SaveFolder());
        // Covers the whole data folder, so a temporary file left by the failed write would be
        // noticed as well.
        const auto before = Snapshot(rig.folder.Path());
        manager->SetSelectFileName("Save1");
        manager->saveGame();
        GameManagerRig::DayClockPass(*manager);
        EXPECT_EQ(Snapshot(rig.folder.Path()), before) << c.name;
        ASSERT_EQ(rig.notices.alerts.size(), 1u) << c.name;
        EXPECT_EQ(rig.notices.alerts[0].key, save_texts::kSaveFailed) << c.name;
        EXPECT_FALSE(rig.notices.alerts[0].reason.empty()) << c.name;
        EXPECT_TRUE(rig.notices.notices.empty()) << c.name;
        EXPECT_TRUE(manager->SysData().SaveDataDics->empty()) << c.name;
    }
}

// The save of a writer that dies after its temporary file is complete and before the rename.
std::optional<std::string> WriteAndDieBeforeTheRename(const std::filesystem::path& path,
                                                      std::span<const uint8_t> bytes) {
    // Other files, the settings among them, are written normally. Only the write of Save1 ends the
    // process.
    if (path.filename() != "Save1_msgpack.gz") return engine::WriteFileAtomically(path, bytes);
    // The bytes go to a separate name in the same folder, so the earlier save under its final name
    // is not touched.
    const std::filesystem::path temporary = path.parent_path() / ".Save1_msgpack.gz.tmp-killed";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] ssize_t written = ::write(fd, bytes.data(), bytes.size());
        ::fsync(fd);
        ::close(fd);
    }
    // SIGKILL cannot be caught, so no destructor or cleanup runs and the temporary file stays. The
    // return below exists only to satisfy the signature.
    std::raise(SIGKILL);
    return "not reached";
}

TEST(GameManagerSaveDeathTest, AWriterKilledBeforeTheRenameLeavesThePreviousSaveLoadable) {
    // The child is forked from here, so it writes into this test's own folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    GameManagerRig rig;
    {
        auto manager = rig.Start();
        manager->PlayerGameData().CityName = "Before";
        manager->PlayerGameData().mapData->TileDataListInit(0);
        manager->SetSelectFileName("Save1");
        manager->saveGame();
        GameManagerRig::DayClockPass(*manager);
    }
    const auto settingsBefore = engine::ReadFileBytes(rig.Settings());
    // The block runs in a forked child. Its file changes reach the shared folder, but its changes
    // to the rig's memory do not come back, so the managers started later in the parent still use
    // the normal writer.
    EXPECT_EXIT(
        {
            rig.setup.writeFile = WriteAndDieBeforeTheRename;
            auto manager = rig.Start();
            manager->PlayerGameData().CityName = "After";
            manager->SetSelectFileName("Save1");
            manager->saveGame();
            GameManagerRig::DayClockPass(*manager);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    // Proves that the child got as far as its temporary file; without this, a child killed earlier
    // would make the remaining checks meaningless.
    EXPECT_TRUE(std::filesystem::exists(rig.SaveFolder() / ".Save1_msgpack.gz.tmp-killed"));
    // The index must not be written ahead of the save it describes, or a kill at this point would
    // leave it describing a save that did not happen.
    EXPECT_EQ(engine::ReadFileBytes(rig.Settings()), settingsBefore);
    auto manager = rig.Start();
    ASSERT_TRUE(manager->LoadGameMethod("Save1_msgpack.gz"));
    ASSERT_TRUE(manager->LoadGame());
    EXPECT_EQ(manager->PlayerGameData().CityName, "Before");
    // The leftover temporary file takes no slot.
    manager->SetSelectFileName("");
    // Clearing the selection forces a search. Save1 is taken by the surviving save and the
    // temporary file does not count, so the answer is 2.
    ASSERT_TRUE(manager->QuickSave());
    EXPECT_EQ(manager->SelectFileName(), "Save2");
}

// Calls the stages one by one instead of DayClockPass, because the Save5 request has to arrive
// between taking up and writing.
TEST(GameManagerSave, AnAutomaticSaveDuringAPendingSlotSaveServesBothAndEndsItsEvent) {
    GameManagerRig rig;
    auto manager = rig.Start();
    manager->SetSelectFileName("Save4");
    manager->saveGame();
    manager->AutoSave();
    // A request between the taking-up and the write is served by that write.
    ASSERT_TRUE(manager->TakeUpSaveRequest());
    manager->SetSelectFileName("Save5");
    manager->saveGame();
    manager->WriteTakenSave();
    EXPECT_TRUE(manager->IsSaveDone());
    // Save5 went out with the write already under way, so no second request may remain.
    EXPECT_FALSE(manager->TakeUpSaveRequest());
    ASSERT_TRUE(manager->ScreenshotPending());
    // One round of preparing and taking the screenshot has to supply the pictures of all three
    // saves.
    manager->PrepareScreenshot();
    manager->TakeScreenshot();

    for (const char* file : {"Save4_msgpack.gz", "Save5_msgpack.gz", "AutoSave_msgpack.gz", "Screenshot_Save4.png",
                             "Screenshot_Save5.png", "Screenshot_AutoSave.png"}) {
        EXPECT_TRUE(std::filesystem::exists(rig.SaveFolder() / file)) << file;
    }
    // The player's slots come before the automatic save, although Save5 was requested after it.
    EXPECT_EQ(IndexKeysInFile(rig.Settings()),
              (std::vector<std::string>{"Save4_msgpack.gz", "Save5_msgpack.gz", "AutoSave_msgpack.gz"}));
    const auto& automatic = *manager->SysData().SaveDataDics->find("AutoSave_msgpack.gz");
    EXPECT_TRUE(std::get<bool>(*automatic->find("AutoSave")));
    EXPECT_EQ(rig.notices.notices.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // notice begins with this text.
    EXPECT_EQ(rig.notices.notices.back().rfind("自动保存完毕", 0), 0u) << rig.notices.notices.back();
    EXPECT_EQ(rig.notices.autosaveEventsEnded, 1);
    EXPECT_FALSE(manager->ScreenshotPending());
}

// The automatic save's file can also be the selected slot. The wording of the notice follows the
// file name, but the entry is marked as the player's own and no automatic save event ends, since
// AutoSave was not called.
TEST(GameManagerSave, ASlotSelectedFromTheAutomaticSaveIsWrittenAsAPlayersSave) {
    GameManagerRig rig;
    auto manager = rig.Start();
    manager->SetSelectFileName("AutoSave_msgpack.gz");
    manager->QuickSave();
    GameManagerRig::DayClockPass(*manager);
    const auto& entry = *manager->SysData().SaveDataDics->find("AutoSave_msgpack.gz");
    EXPECT_FALSE(std::get<bool>(*entry->find("AutoSave")));
    EXPECT_TRUE(std::filesystem::exists(rig.SaveFolder() / "Screenshot_AutoSave.png"));
    ASSERT_EQ(rig.notices.notices.size(), 1u);
    EXPECT_EQ(rig.notices.notices[0].rfind("自动保存完毕", 0), 0u);
    EXPECT_EQ(rig.notices.autosaveEventsEnded, 0);
}

TEST(GameManagerSave, LeavingTheCityWritesTheSaveItStillWaitsFor) {
    GameManagerRig rig;
    auto manager = rig.Start();
    manager->PlayerGameData().CityName = "Waiting";
    manager->PlayerGameData().mapData->TileDataListInit(0);
    manager->SetSelectFileName("Save1");
    manager->saveGame();
    manager->AutoSave();
    // No day clock pass runs here; this call itself has to write both waiting saves. It must do so
    // before it resets the city, or the files would hold the new city's default name instead of
    // "Waiting".
    manager->OverWriteData();
    EXPECT_EQ(CityNameIn(rig.SaveFolder() / "Save1_msgpack.gz"), "Waiting");
    EXPECT_EQ(CityNameIn(rig.SaveFolder() / "AutoSave_msgpack.gz"), "Waiting");
    EXPECT_EQ(rig.notices.autosaveEventsEnded, 1);
    EXPECT_TRUE(manager->IsSaveDone());
    EXPECT_FALSE(manager->ScreenshotPending());
    EXPECT_EQ(manager->PlayerGameData().CityName, "新城市");
}

TEST(GameManagerSave, PlayTimeComesFromOneSteadyClockAndCountsEachStretchOnce) {
    GameManagerRig rig;
    auto manager = rig.Start();
    manager->PlayerGameData().TotalPlayTime = 100.0f;
    manager->StartPlayClock();
    rig.Advance(60);
    // 100 stored seconds plus the 60 that passed since the clock started; reading the time does
    // not need a save.
    EXPECT_EQ(manager->CurrentPlayTime(), 160.0f);
    manager->SetSelectFileName("Save1");
    manager->saveGame();
    GameManagerRig::DayClockPass(*manager);
    EXPECT_EQ(manager->PlayerGameData().TotalPlayTime, 160.0f);

    rig.Advance(60);
    manager->AutoSave();
    GameManagerRig::DayClockPass(*manager);
    // The save at 160 added its stretch to the total and began a new one, so this save adds only
    // the last 60 seconds. Counting from the clock's first start again would give 280.
    EXPECT_EQ(manager->PlayerGameData().TotalPlayTime, 220.0f);
    EXPECT_EQ(std::get<float>(*(*manager->SysData().SaveDataDics->find("AutoSave_msgpack.gz"))->find("TotalPlayTime")),
              220.0f);

    // A wall clock set back changes the save date, not the play time; a clock that steps back
    // adds nothing.
    rig.wall.ticks -= int64_t{3600} * state::DateTime::kTicksPerSecond;
    // The steady clock now reads 30 seconds before the last save. The negative stretch counts as
    // 0, so the total stays at 220 instead of falling to 190.
    rig.Advance(-30);
    manager->saveGame();
    GameManagerRig::DayClockPass(*manager);
    EXPECT_EQ(manager->PlayerGameData().TotalPlayTime, 220.0f);
    EXPECT_EQ(manager->PlayerGameData().SaveDate, rig.wall);

    // A damaged save's negative play time starts again from 0.
    manager->PlayerGameData().TotalPlayTime = -50.0f;
    manager->StartPlayClock();
    EXPECT_EQ(manager->CurrentPlayTime(), 0.0f);
}

}  // namespace
}  // namespace veltrane::game
