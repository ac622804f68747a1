/*
 * Runs setting commands against a started game manager and compares the journal line, the settings
 * in memory and the settings file. Each line is split into words, parsed with newly registered
 * verbs and run, so a value has to survive the whole way from text to file. The refusals keep
 * apart a command that is made but refused when run and one that cannot be made at all.
 */
#include <gtest/gtest.h>

#include "game_manager_support.h"
#include "game/setting_commands.h"
#include "state/settings_file.h"

#include <array>
#include <string>
#include <vector>

namespace veltrane::game {
namespace {

using testing::GameManagerRig;

// The parse gives either a command or an error text. The text becomes a test failure and null is
// returned, so callers check the pointer before they run it.
std::unique_ptr<Command> Parsed(const std::vector<std::string>& words) {
    CommandVerbs verbs;
    RegisterSettingVerbs(verbs);
    CommandParse parse = verbs.Parse(words);
    if (auto* command = std::get_if<std::unique_ptr<Command>>(&parse)) return std::move(*command);
    ADD_FAILURE() << std::get<std::string>(parse);
    return nullptr;
}

// A file that cannot be read or decoded gives default settings and no failure of its own; the
// callers find out by comparing values.
state::SystemData SettingsInFile(const GameManagerRig& rig) {
    const auto bytes = engine::ReadFileBytes(rig.Settings());
    if (!bytes) return {};
    state::Decoded<state::SystemData> read = state::DecodeSettings(*bytes);
    return read ? *read.record : state::SystemData{};
}

// A journal line of each kind of setting reads back as the same command, sets the value and
// writes the settings file at once: a level keeps every bit of the slider's float.
TEST(SettingCommands, EachKindRunsFromItsJournalLineAndIsWrittenAtOnce) {
    struct Case {
        std::string name;
        SettingValue value;
        std::string line;
    };
    const std::array<Case, 5> cases{{
        {"BigBuildingFree_V2", true, "setting BigBuildingFree_V2 on"},
        {"AutoSave", int32_t{0}, "setting AutoSave 0"},
        {"MusicVolume", 0.123456789f, "setting MusicVolume 0.12345679"},
        {"ClickSensitivity", 1.0f / 3.0f, "setting ClickSensitivity 0.33333334"},
        {"Language", std::string("DE"), "setting Language DE"},
    }};
    for (const Case& c : cases) {
        // A new rig for each case, so no setting written by an earlier case is in the way.
        GameManagerRig rig;
        GameManager* manager = rig.Start();
        std::unique_ptr<Command> made = SettingCommand(c.name, c.value);
        ASSERT_TRUE(made) << c.name;
        EXPECT_EQ(made->Describe(), c.line);
        std::vector<std::string> words;
        // Splits at single blanks. "setting AutoSave 0" gives words starting at 0, 8 and 17; for
        // the last one find returns npos, substr takes the rest and the loop ends.
        for (size_t at = 0, blank = 0; blank != std::string::npos; at = blank + 1) {
            blank = c.line.find(' ', at);
            words.push_back(c.line.substr(at, blank - at));
        }
        std::unique_ptr<Command> read = Parsed(words);
        ASSERT_TRUE(read) << c.line;
        EXPECT_TRUE(RunCommand(manager->Context(), *read).Succeeded()) << c.line;
        EXPECT_EQ(SettingOf(manager->SysData(), c.name), c.value) << c.line;
        EXPECT_EQ(SettingOf(SettingsInFile(rig), c.name), c.value) << c.line;
    }
}

// A value the windows do not offer is refused and changes nothing; a word of the wrong kind, or a
// name that is no setting, is no command at all.
TEST(SettingCommands, AValueOutOfItsBoundsOrOfAnotherKindChangesNothing) {
    GameManagerRig rig;
    GameManager* manager = rig.Start();
    // Each value has the right kind for its setting, so the command is made, and the refusal comes
    // from running it.
    for (const auto& [name, value] : std::vector<std::pair<std::string, SettingValue>>{
             {"AutoSave", int32_t{3}}, {"UIMargin", 100.5f}, {"MusicVolume", -0.25f}, {"Language", std::string("FR")}}) {
        const std::optional<SettingValue> before = SettingOf(manager->SysData(), name);
        std::unique_ptr<Command> command = SettingCommand(name, value);
        ASSERT_TRUE(command) << name;
        EXPECT_TRUE(RunCommand(manager->Context(), *command).Refused()) << name;
        EXPECT_EQ(SettingOf(manager->SysData(), name), before) << name;
    }
    EXPECT_EQ(SettingCommand("Music", 1.0f), nullptr);
    EXPECT_EQ(SettingCommand("SaveDataDics", true), nullptr);
    CommandVerbs verbs;
    RegisterSettingVerbs(verbs);
    // The parse holds its error text here: "on" is no number for AutoSave, and "nan" is no level.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"setting", "Music", "1"}, {"setting", "AutoSave", "on"}, {"setting", "MusicVolume", "nan"}, {"setting", "Nothing", "on"}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(verbs.Parse(words))) << words[1] << " " << words[2];
    }
}

TEST(SettingCommands, ReactivatingTheAchievementsLeavesNoneReachedInTheFile) {
    GameManagerRig rig;
    GameManager* manager = rig.Start();
    // The test shares this object with the manager's list, so it can see the command change it.
    auto reached = std::make_shared<state::AchieveData>();
    reached->Name = "EasyPassMap";
    reached->IsComplete = true;
    manager->SysData().AchieveDataList->push_back(reached);
    std::unique_ptr<Command> command = Parsed({"reactivate-achievements"});
    ASSERT_TRUE(command);
    EXPECT_TRUE(RunCommand(manager->Context(), *command).Succeeded());
    EXPECT_FALSE(reached->IsComplete);
    const state::SystemData written = SettingsInFile(rig);
    // With an empty list the loop below would check nothing.
    ASSERT_FALSE(written.AchieveDataList->empty());
    for (const auto& achievement : *written.AchieveDataList) EXPECT_FALSE(achievement->IsComplete) << achievement->Name.str();
}

}  // namespace
}  // namespace veltrane::game
