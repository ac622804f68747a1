/*
 * Tests the save list and the settings switches against real files in a scratch folder, without a
 * scene or windows. SaveFixture starts a game manager on that folder and stands in for the
 * notices, scene loader and screen capture, recording alerts and log lines. PutSave only writes
 * files, so ReconcileSaveFolder has to run before a save is in the index and can be listed,
 * renamed or deleted. Deletions and settings run as commands, which the tests hear through a
 * listener. What reached the disk is checked by looking for the file or by starting a second
 * manager on the same folder.
 */
#include "engine/files.h"
#include "engine/log.h"
#include "game/command.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/save_commands.h"
#include "startup/game_scene_input.h"
#include "startup/map_template.h"
#include "state/save_codec.h"
#include "state/save_slots.h"
#include "support/map_files.h"
#include "windows/save_list.h"
#include "windows/setting_toggles.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace veltrane::windows {
namespace {

namespace fs = std::filesystem;

// Gives an empty folder for this name, under the build folder if the environment names one and
// else under the system's temporary folder. Whatever an earlier run left there is deleted, so
// calling it again with a name in use wipes that test's files.
fs::path Scratch(const std::string& name) {
    const char* binary = std::getenv("VELTRANE_BINARY_DIR");
    const fs::path folder = fs::path(binary ? binary : fs::temp_directory_path().string()) / "test-scratch" / name;
    std::error_code error;
    // The error is dropped here; a folder that cannot be made is still reported, because
    // create_directories throws.
    fs::remove_all(folder, error);
    fs::create_directories(folder);
    return folder;
}

// Replaces the file if there is one. Binary mode keeps line ends as they are, which packed saves
// need. The parent folder must exist already.
void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A game manager over a scratch data folder, with what it tells recorded.
struct SaveFixture : game::GameNotices, game::SceneLoader, game::ScreenCapture {
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    std::vector<std::string> alerts;
    std::vector<std::string> lines;
    engine::EngineLog log;
    fs::path data;

    explicit SaveFixture(const std::string& name) : data(Scratch(name)) {
        // The sink and the services below refer to this object, so a fixture must stay where it
        // was made.
        log.SetSink([this](std::string_view line) { lines.emplace_back(line); });
        // The three services are attached before the manager starts, so they are in place for
        // whatever it does at its start.
        context.Attach<game::GameNotices>(*this);
        context.Attach<game::SceneLoader>(*this);
        context.Attach<game::ScreenCapture>(*this);
        game::GameManagerSetup setup;
        setup.dataFolder = data;
        game::StartGameManager(context, setup).OnSceneCreated("Author");
    }
    // Keeps the key and drops the second argument, so tests compare alerts by key alone.
    void Alert(std::string_view key, std::string_view) override { alerts.emplace_back(key); }
    void OneTimeNotice(std::string) override {}
    void AutoSaveEventEnded() override {}
    void ShowNoQuitNotice(bool) override {}
    void LoadScene(std::string_view) override {}
    // Gives no picture, which is why PutSave writes the screenshot file by hand.
    std::optional<engine::Image> Capture() override { return std::nullopt; }

    game::GameManager& Manager() { return game::GameManagerOf(context); }
    fs::path Folder() { return Manager().PlayerSaveDataPath(); }
    // A save file with its screenshot, not in the index.
    void PutSave(const std::string& base, const std::string& title) {
        state::GameData city;
        // A real map and the real encoder are used, because the list reads the title out of the
        // file and skips one it cannot decode.
        city.mapData = startup::MapDataFromFile(map::test::SeaMap(0, "System_Map1"));
        city.MapSize = 0;
        city.DisplayName = state::Text(title);
        city.CityName = state::Text("City " + title);
        const state::ByteBuffer bytes = state::EncodeSave(city);
        // The base name is turned into both file names: Save1 becomes Save1_msgpack.gz here and
        // Screenshot_Save1.png below.
        Write(Folder() / state::SaveFileName(base), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // Not a real picture: for the list it is enough that the file exists.
        Write(Folder() / state::ScreenshotFileName(base), "png");
    }
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& [key, entry] : *Manager().SysData().SaveDataDics) keys.push_back(key);
        return keys;
    }
};

// Save1 and Save3 are whole, Save2 has a picture but unreadable contents, and Save4 has no
// picture. Only the whole ones may enter the index.
TEST(SaveWindow, AFileItCannotReadIsSkippedWithALineAndTheRestAreListed) {
    SaveFixture f("save-reconcile");
    f.PutSave("Save1", "First");
    Write(f.Folder() / "Save2_msgpack.gz", "not a save at all");
    Write(f.Folder() / "Screenshot_Save2.png", "png");
    f.PutSave("Save3", "Third");
    Write(f.Folder() / "Save4_msgpack.gz", "no screenshot beside it");
    // The result is 4 although two saves are listed, so it takes in the files that were skipped.
    EXPECT_EQ(ReconcileSaveFolder(f.Manager(), f.log), 4);
    EXPECT_EQ(f.Keys(), (std::vector<std::string>{"Save1_msgpack.gz", "Save3_msgpack.gz"}));
    // Looks for lines that begin with this text, since rfind with position 0 matches only at the
    // start. The reason after the colon is left open.
    EXPECT_EQ(std::count_if(f.lines.begin(), f.lines.end(),
                            [](const std::string& line) { return line.rfind("skipped save Save2_msgpack.gz: ", 0) == 0; }),
              1);
    EXPECT_TRUE(fs::exists(f.Folder() / "Save2_msgpack.gz")) << "a damaged save is kept";
    EXPECT_TRUE(fs::exists(f.Folder() / "Save4_msgpack.gz"));
    const std::vector<SaveLine> lines = BuildSaveLines(f.Manager().SysData().SaveDataDics, true);
    ASSERT_EQ(lines.size(), 2u);
    // A player's title is literal text and is not looked up as a translation key.
    EXPECT_EQ(lines[0].label, engine::ui::TextValue::Literal("First"));
    // An entry whose file vanished goes at the next opening.
    fs::remove(f.Folder() / "Save1_msgpack.gz");
    ReconcileSaveFolder(f.Manager(), f.log);
    EXPECT_EQ(f.Keys(), (std::vector<std::string>{"Save3_msgpack.gz"}));
}

// A save folder that cannot be read says nothing about the saves: the player's save names stay in
// the index, the settings file keeps them, and the player is told.
TEST(SaveWindow, AFolderThatCannotBeReadIsReportedAndTheIndexKept) {
    // Two ways to make the folder unreadable: a plain file in its place, and a link that names
    // itself. The link's target is relative to its own parent folder, so following it never ends
    // and the system gives up with an error.
    const std::function<void(const fs::path&)> breakers[] = {
        [](const fs::path& folder) { Write(folder, "a file where the folder should be"); },
        [](const fs::path& folder) { fs::create_symlink(folder.filename(), folder); },
    };
    for (const auto& breaker : breakers) {
        SaveFixture f("save-unreadable");
        f.PutSave("Save1", "First");
        f.PutSave("Save2", "Second");
        // Fills the index while the folder is still readable; without this there would be nothing
        // to keep.
        ReconcileSaveFolder(f.Manager(), f.log);
        ASSERT_EQ(f.Keys(), (std::vector<std::string>{"Save1_msgpack.gz", "Save2_msgpack.gz"}));
        const fs::path folder = f.Folder();
        // The path has to be free before a file or link can take its place.
        fs::remove_all(folder);
        breaker(folder);
        // Forgets what the first pass said, so the checks below see only the failed one.
        f.alerts.clear();
        f.lines.clear();
        EXPECT_EQ(ReconcileSaveFolder(f.Manager(), f.log), 2) << "the window lists the index's saves";
        EXPECT_EQ(f.Keys(), (std::vector<std::string>{"Save1_msgpack.gz", "Save2_msgpack.gz"}));
        // Exactly one alert, so the player is told once and not once for each save.
        EXPECT_EQ(f.alerts, (std::vector<std::string>{std::string(game::save_texts::kSaveFolderUnreadable)}));
        const std::string said = "the save folder " + folder.string() + " cannot be read";
        EXPECT_TRUE(std::any_of(f.lines.begin(), f.lines.end(),
                                [&said](const std::string& line) { return line.rfind(said, 0) == 0; }));
    }
}

// Loading may use the automatic save, but the player may not save over it, so save mode leaves it
// out.
TEST(SaveWindow, LoadModeListsTheAutomaticSaveFirstAndSaveModeNotAtAll) {
    state::Map<std::string, state::SaveIndexEntry> index;
    for (const char* key : {"Save1_msgpack.gz", "AutoSave_msgpack.gz", "Save2_msgpack.gz"}) {
        state::SaveIndexEntry entry;
        (*entry).insert_or_assign("DisplayName", state::SaveIndexValue(state::Text(key)));
        (*index).insert_or_assign(key, entry);
    }
    std::vector<std::string> load, save;
    for (const SaveLine& line : BuildSaveLines(index, true)) load.push_back(line.key);
    for (const SaveLine& line : BuildSaveLines(index, false)) save.push_back(line.key);
    EXPECT_EQ(load, (std::vector<std::string>{"AutoSave_msgpack.gz", "Save1_msgpack.gz", "Save2_msgpack.gz"}));
    EXPECT_EQ(save, (std::vector<std::string>{"Save1_msgpack.gz", "Save2_msgpack.gz"}));
    // The automatic save is labelled by a translation key and not by its stored title, so its name
    // follows the language.
    EXPECT_EQ(BuildSaveLines(index, true)[0].label, engine::ui::TextValue::Key("自动存档"));
    const auto lines = BuildSaveLines(index, true);
    // With no name selected the first line is taken. The next name is at 2, after the automatic
    // save at 0 and Save1 at 1.
    EXPECT_EQ(SelectedLine(lines, ""), 0);
    EXPECT_EQ(SelectedLine(lines, "Save2_msgpack.gz"), 2);
    // Keys are full file names, so the slot name without its ending matches no line and gives -1.
    EXPECT_EQ(SelectedLine(lines, "Save2"), -1) << "a bare slot name selects nothing";
}

// The number comes from any file name with digits after Save. A lone picture counts, so
// Screenshot_Save4.png gives 4, and digits end at the first other character, so Save7b gives 7. A
// number too large for 32 bits is passed over, and an empty folder gives 1.
TEST(SaveWindow, ANewSlotComesAfterTheLargestNumberOfAnyFile) {
    struct Case {
        std::vector<std::string> files;
        std::int32_t last;
    };
    for (const Case& c : {Case{{}, 1}, Case{{"Save1_msgpack.gz", "Screenshot_Save4.png"}, 4},
                          Case{{"AutoSave_msgpack.gz", "Save12", "Save3_msgpack.gz"}, 12},
                          Case{{"Save99999999999_msgpack.gz", "Save2_msgpack.gz"}, 2},
                          Case{{"SaveX", "Save7b", "notes.txt"}, 7}}) {
        // The message names the first file of a failed case; front() may not be called on an empty
        // list, hence the check.
        EXPECT_EQ(LastSaveNumber(c.files), c.last) << (c.files.empty() ? "" : c.files.front());
    }
}

// The deletion is a command, so the journal holds it, and its line reads back as the same one.
TEST(SaveWindow, DeletingRemovesTheFileThePictureAndExactlyThatEntry) {
    SaveFixture f("save-delete");
    f.PutSave("Save1", "One");
    f.PutSave("Save2", "Two");
    f.PutSave("Save3", "Three");
    // Puts the three saves into the index; a deletion is refused for a save the index does not
    // hold.
    ReconcileSaveFolder(f.Manager(), f.log);
    std::vector<std::string> heard;
    f.context.Get<game::CommandListeners>().executed = [&heard](const game::Command& command) { heard.push_back(command.Describe()); };
    // ConfirmDeleteSave takes no name and deletes the selected save, so the selection must be set
    // first.
    f.Manager().SetSelectFileName("Save2_msgpack.gz");
    EXPECT_TRUE(ConfirmDeleteSave(f.context));
    EXPECT_EQ(heard, std::vector<std::string>{"delete-save Save2_msgpack.gz"});
    game::CommandVerbs verbs;
    game::RegisterSaveVerbs(verbs);
    game::CommandParse read = verbs.Parse(std::vector<std::string>{"delete-save", "Save2_msgpack.gz"});
    // Stops the test here if parsing failed, as std::get on the next line would throw.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(read));
    EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(read)->Describe(), heard.front());
    EXPECT_EQ(f.Keys(), (std::vector<std::string>{"Save1_msgpack.gz", "Save3_msgpack.gz"}));
    EXPECT_FALSE(fs::exists(f.Folder() / "Save2_msgpack.gz"));
    EXPECT_FALSE(fs::exists(f.Folder() / "Screenshot_Save2.png"));
    // The selection is cleared with the save, so it does not go on naming a deleted file.
    EXPECT_EQ(f.Manager().SelectFileName(), "");
    // The settings file holds the index without it.
    game::GameContext reread{veltrane::testing::PartsUnderTest()};
    game::GameManagerSetup setup;
    // Uses the folder as it stands; Scratch would empty it and there would be nothing to read
    // back.
    setup.dataFolder = f.data;
    game::StartGameManager(reread, setup).OnSceneCreated("Author");
    std::vector<std::string> keys;
    for (const auto& [key, entry] : *game::SettingsOf(reread).SaveDataDics) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Save1_msgpack.gz", "Save3_msgpack.gz"}));
}

// A save the index does not hold, or a name that leads out of the save folder, is refused by the
// check: nothing is deleted, and the journal holds nothing.
TEST(SaveWindow, ADeletionOfASaveThatIsNotThereIsRefused) {
    SaveFixture f("save-delete-refused");
    f.PutSave("Save1", "One");
    ReconcileSaveFolder(f.Manager(), f.log);
    // Both refused files exist on disk, so the refusals come from the index and the name check and
    // not from a missing file.
    Write(f.Folder() / "Save5_msgpack.gz", "a file the index does not hold");
    Write(f.data / "outside_msgpack.gz", "beside the save folder");
    std::vector<std::string> heard;
    f.context.Get<game::CommandListeners>().executed = [&heard](const game::Command& command) { heard.push_back(command.Describe()); };
    struct Case {
        std::string file;
        std::string detail;
    };
    for (const Case& c : {Case{"Save5_msgpack.gz", "no save is named Save5_msgpack.gz"},
                          Case{"../outside_msgpack.gz", "not a save file name: ../outside_msgpack.gz"},
                          Case{"", "not a save file name: "}}) {
        const std::unique_ptr<game::Command> command = game::DeleteSaveCommand(c.file);
        const game::CommandResult result = game::RunCommand(f.context, *command);
        // The next line reads the refusal, which is there only if the command was refused.
        ASSERT_TRUE(result.Refused()) << c.file;
        EXPECT_EQ(result.refusal->detail, c.detail);
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(fs::exists(f.Folder() / "Save5_msgpack.gz"));
    // Had the name been joined to the save folder unchecked, this is the file that would have
    // gone.
    EXPECT_TRUE(fs::exists(f.data / "outside_msgpack.gz"));
    EXPECT_EQ(f.Keys(), std::vector<std::string>{"Save1_msgpack.gz"});
}

// A title is kept in the index and, for the city being played, in the city too. Renaming changes
// the city's copy only when the renamed file belongs to the slot it was loaded from.
TEST(SaveWindow, RenamingRetitlesTheRunningCityOnlyForItsOwnSlot) {
    SaveFixture f("save-rename");
    f.PutSave("Save1", "Mine");
    f.PutSave("Save2", "Other");
    ReconcileSaveFolder(f.Manager(), f.log);
    f.Manager().SetSelectFileName("Save1_msgpack.gz");
    ASSERT_TRUE(f.Manager().LoadGame());
    // The slot is the bare Save1 while RenameSave takes the full file name, so the two forms have
    // to be matched to find the city's own save.
    ASSERT_EQ(f.Manager().RunningCitySlot(), "Save1");
    EXPECT_TRUE(RenameSave(f.context, "Save2_msgpack.gz", "Renamed other"));
    EXPECT_EQ(f.Manager().PlayerGameData().DisplayName, "Mine") << "another slot's title is not the city's";
    EXPECT_TRUE(RenameSave(f.context, "Save1_msgpack.gz", "Renamed mine"));
    EXPECT_EQ(f.Manager().PlayerGameData().DisplayName, "Renamed mine");
    // The index took the new title even though the running city did not.
    EXPECT_EQ(state::SaveIndexTitle(*f.Manager().SysData().SaveDataDics->find("Save2_msgpack.gz")), "Renamed other");
    EXPECT_FALSE(RenameSave(f.context, "Save2_msgpack.gz", "")) << "an empty title changes nothing";
}

TEST(SaveWindow, TheListScrollsToTheSelectedLineOnceItIsLongEnough) {
    EXPECT_EQ(ScrollPositionOf(2, 3, true), 0.0f);
    EXPECT_EQ(ScrollPositionOf(0, 3, true), 1.0f);
    EXPECT_EQ(ScrollPositionOf(1, 1, true), std::nullopt);
    EXPECT_EQ(ScrollPositionOf(1, 2, false), std::nullopt);
    EXPECT_EQ(ScrollPositionOf(1, 4, false), 0.5f);
}

// A radio option can be switched on but not off by clicking it. ToggleClick returns false for one
// already on, and the settings file must not be written for nothing.
TEST(SettingToggles, AClickOnTheRadioOptionAlreadyOnChangesAndWritesNothing) {
    SaveFixture f("toggles");
    state::SystemData& settings = f.Manager().SysData();
    const fs::path file = f.Manager().SystemDataPath();
    EXPECT_TRUE(ToggleClick(f.context, 0, "YearAutoSave"));
    EXPECT_EQ(settings.AutoSave, 1);
    ASSERT_TRUE(fs::exists(file));
    // With the file gone, its later absence proves that the four clicks wrote nothing.
    fs::remove(file);
    // These four options are on already: the first through the click above, the others from the
    // start.
    for (const char* name : {"YearAutoSave", "Numchange_More", "BubbleScale0", "AddOneQueueToggle"}) {
        EXPECT_FALSE(ToggleClick(f.context, 0, name)) << name;
    }
    EXPECT_EQ(settings.AutoSave, 1);
    EXPECT_FALSE(f.Manager().PlayerGameData().AddMaxQueue);
    EXPECT_FALSE(fs::exists(file)) << "nothing was written";
    EXPECT_TRUE(ToggleClick(f.context, 0, "Numchange_None"));
    EXPECT_EQ(settings.NumAddAnimate, -2);
    EXPECT_TRUE(ToggleClick(f.context, 0, "AddMaxQueueToggle"));
    // This choice is kept in the city's data, not in the system settings as the automatic save is.
    EXPECT_TRUE(f.Manager().PlayerGameData().AddMaxQueue);
    // The partners are the other options of the group, without the one asked about. A plain switch
    // such as Music has none.
    EXPECT_EQ(RadioPartners("YearAutoSave"), (std::vector<std::string_view>{"NoAutoSave", "Year4AutoSave"}));
    EXPECT_TRUE(RadioPartners("Music").empty());
}

TEST(SettingToggles, SwitchesFlipTheirSettingAndWriteItAtOnce) {
    SaveFixture f("switches");
    state::SystemData& settings = f.Manager().SysData();
    struct Case {
        const char* name;
        std::function<bool()> read;
    };
    // QuickBuild and Bubble are stored the other way round, as CloseQuickBuild and HideBubble.
    // Their readers negate the field, so read() gives what the switch shows.
    const Case cases[] = {
        {"Music", [&] { return settings.Music; }},
        {"ESCOnlySetting", [&] { return settings.ESCOnlySetting; }},
        {"QuickBuild", [&] { return !settings.CloseQuickBuild; }},
        {"Bubble", [&] { return !settings.HideBubble; }},
        {"KeepBuild", [&] { return settings.KeepBuild; }},
    };
    for (const Case& c : cases) {
        const bool before = c.read();
        EXPECT_EQ(GetToggleValue(f.context, c.name), before) << c.name;
        // Removed before each click, so a file found afterwards was written by that click and not
        // by an earlier one.
        fs::remove(f.Manager().SystemDataPath());
        EXPECT_TRUE(ToggleClick(f.context, 3.5, c.name));
        EXPECT_NE(c.read(), before) << c.name;
        EXPECT_TRUE(fs::exists(f.Manager().SystemDataPath())) << c.name;
    }
    // An unknown name reads as off and raises no error.
    EXPECT_FALSE(GetToggleValue(f.context, "NoSuchSwitch"));
    SliderChanged(f.context, "ClickSensitivity", 0.4f);
    EXPECT_FLOAT_EQ(settings.ClickSensitivity, 0.4f);
    // The slider also sets the long press time in the running scene. That value came from a float,
    // so it is compared with 0.4f and not with the double 0.4.
    EXPECT_DOUBLE_EQ(f.context.Get<startup::GameSceneInputState>().longPressDuration, 0.4f);
    // The time of the last click is the 3.5 passed to ToggleClick above; moving the slider leaves
    // it alone.
    EXPECT_DOUBLE_EQ(f.context.Get<startup::GameSceneInputState>().lastClickTime, 3.5);
}

// Every switch and slider of the settings window changes its setting through a command, so that a
// journal holds it: each click is heard as the command it ran.
TEST(SettingToggles, EverySettingTheWindowChangesIsACommand) {
    SaveFixture f("heard");
    std::vector<std::string> heard;
    f.context.Get<game::CommandListeners>().executed = [&heard](const game::Command& command) { heard.push_back(command.Describe()); };
    struct Case {
        const char* control;
        const char* line;
    };
    // The line names the stored setting and its new value, not the control. QuickBuild therefore
    // reads as CloseQuickBuild off, and NoAutoSave as AutoSave 0. Radio options listed here must
    // not be on already, as such a click runs no command. Each row changes a different setting, so
    // no row upsets the next.
    const Case switches[] = {
        {"Music", "setting Music off"}, {"MusicEffect", "setting MusicEffect off"}, {"ESCOnlySetting", "setting ESCOnlySetting on"},
        {"NoAutoSave", "setting AutoSave 0"}, {"Numchange_Less", "setting NumAddAnimate -1"},
        {"CityMove_None", "setting CitizenMoveAnimate -2"}, {"NewsPaper", "setting NewsPaper off"},
        {"QuickBuild", "setting CloseQuickBuild off"}, {"Bubble", "setting HideBubble on"},
        {"BubbleScale1", "setting BubbleScale 1"}, {"BubbleFrequent-1", "setting BubbleFrequent -1"},
        {"AutoUploadScore", "setting AutoUploadMapScore on"}, {"SkipCityLevelUpSay", "setting SkipCityLevelUpSay on"},
        {"KeepBuild", "setting KeepBuild on"}, {"CanCoverExistingBuilding", "setting CanCoverExistingBuilding off"},
        {"ShowBuildInfo", "setting ShowBuildInfo off"}, {"ShowSelectBuildInfo", "setting ShowSelectBuildInfo off"},
        {"DayAndNight", "setting DayAndNight off"}, {"AutoAssignJob", "setting AutoAssignJob on"},
    };
    for (const Case& c : switches) {
        // Emptied for each row, so the comparison also fails if one click runs two commands.
        heard.clear();
        EXPECT_TRUE(ToggleClick(f.context, 0, c.control)) << c.control;
        EXPECT_EQ(heard, std::vector<std::string>{c.line}) << c.control;
    }
    // Control and setting names may differ: the control MusicVollume changes MusicVolume, while
    // SoundEffectVollume is spelled alike on both sides.
    const Case sliders[] = {{"MusicVollume", "setting MusicVolume 0.25"}, {"SoundEffectVollume", "setting SoundEffectVollume 0.75"},
                            {"ClickSensitivity", "setting ClickSensitivity 0.5"}, {"UIMargin", "setting UIMargin 30"}};
    // Matched to the sliders by position, so both lists need the same length and order. Binary
    // floats hold these values exactly, which lets the text and the value read back be compared
    // without a tolerance.
    const float levels[] = {0.25f, 0.75f, 0.5f, 30};
    for (size_t i = 0; i < std::size(sliders); ++i) {
        heard.clear();
        SliderChanged(f.context, sliders[i].control, levels[i]);
        EXPECT_EQ(heard, std::vector<std::string>{sliders[i].line}) << sliders[i].control;
        EXPECT_EQ(SliderValue(f.context, sliders[i].control), levels[i]) << sliders[i].control;
    }
}

}  // namespace
}  // namespace veltrane::windows
