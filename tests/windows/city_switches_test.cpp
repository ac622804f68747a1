/*
 * Checks how the city's own switches are changed and read back. CitySwitchCommand turns a name and
 * a value into a command, RunCommand applies it to the GameData in the context, and
 * CitySwitchValue and GetToggleValue must then report the same value. The typed form goes through
 * CommandVerbs, which needs RegisterHudVerbs first and answers with a command or an error text. A
 * switch that belongs to the settings is turned away, except for the old blueprint name, which is
 * translated.
 */
#include "game/command.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "support/scratch_folder.h"
#include "game/city_switches.h"
#include "windows/setting_toggles.h"
#include "startup/speed_commands.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace veltrane::windows {
namespace {

class CitySwitches : public ::testing::Test {
protected:
    // The members are built before this body runs, so the scratch folder exists when its path is
    // handed over. StartGameManager is what gives the context the city that City() returns.
    CitySwitches() {
        game::GameManagerSetup setup;
        setup.dataFolder = folder.Path();
        game::StartGameManager(context, setup);
    }

    state::GameData& City() { return game::CityOf(context); }

    // Declared before the context so that it is destroyed after it: the data folder outlasts
    // everything that was told to use it.
    testing::ScratchFolder folder;
    game::GameContext context{veltrane::testing::PartsUnderTest()};
};

TEST_F(CitySwitches, ASwitchOfTheCityChangesItThroughItsCommand) {
    // value is the position of the switch, expected is what the member then holds. They differ for
    // AddOneQueueToggle, which shares AddMaxQueue with AddMaxQueueToggle in the opposite sense:
    // switching it on stores false, yet it must read back as on.
    struct Case {
        const char* name;
        bool value;
        bool state::GameData::*member;
        bool expected;
    };
    const Case cases[] = {
        {"WorkTrafficToggle", false, &state::GameData::WorkTrafficLineToggle, false},
        {"UniversityTrafficToggle", true, &state::GameData::UniversityTrafficToggle, true},
        {"GuihuaEffectToggle", false, &state::GameData::GuihuaSpecialEffectToggle, false},
        {"AddOneQueueToggle", true, &state::GameData::AddMaxQueue, false},
        {"AddMaxQueueToggle", true, &state::GameData::AddMaxQueue, true},
    };
    for (const Case& c : cases) {
        // Starts from the opposite of the expected result, so a command that does nothing can't
        // pass.
        City().*c.member = !c.expected;
        EXPECT_TRUE(game::RunCommand(context, *game::CitySwitchCommand(c.name, c.value)).Succeeded()) << c.name;
        EXPECT_EQ(City().*c.member, c.expected) << c.name;
        EXPECT_EQ(game::CitySwitchValue(City(), c.name), c.value) << c.name;
        // The window's switch reads the same value through the settings' binding.
        EXPECT_EQ(GetToggleValue(context, c.name), c.value) << c.name;
    }
}

TEST_F(CitySwitches, TheVerbTakesACitySwitchAndOnOrOff) {
    game::CommandVerbs verbs;
    startup::RegisterHudVerbs(verbs);
    const std::vector<std::string> good{"switch", "PathLineTrafficToggle", "off"};
    const auto parsed = verbs.Parse(good);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(parsed));
    // The description repeats the typed words exactly, so it can be parsed again as the same
    // command.
    EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(parsed)->Describe(), "switch PathLineTrafficToggle off");
    // Three ways to be wrong: a name that is no city switch, a word other than on or off, and a
    // missing word.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"switch", "Music", "on"},
                                                std::vector<std::string>{"switch", "WorkTrafficToggle", "maybe"},
                                                std::vector<std::string>{"switch", "WorkTrafficToggle"}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(verbs.Parse(bad))) << bad[1];
    }
}

// The blueprint switch is one setting with one verb; a journal written while it was a switch of
// its own still plays it, as that setting.
TEST_F(CitySwitches, AnOldJournalsBlueprintSwitchIsTheSettingsCommand) {
    game::CommandVerbs verbs;
    startup::RegisterHudVerbs(verbs);
    // Runs on and then off in the same context, so the second pass must undo the first.
    for (const bool on : {true, false}) {
        const std::string word = on ? "on" : "off";
        auto parsed = verbs.Parse(std::vector<std::string>{"switch", "Blueprint", word});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(parsed)) << word;
        game::Command& command = *std::get<std::unique_ptr<game::Command>>(parsed);
        EXPECT_EQ(command.Describe(), "setting IsBlueprint " + word);
        EXPECT_TRUE(game::RunCommand(context, command).Succeeded());
        EXPECT_EQ(game::SettingsOf(context).IsBlueprint, on);
    }
}

TEST(CitySwitchesWithoutACity, TheCommandIsRefused) {
    // No game manager is started here, so the context has no city. The command can still be made,
    // as that takes only a name and a value; it is refused when run.
    game::GameContext empty{veltrane::testing::PartsUnderTest()};
    EXPECT_TRUE(game::RunCommand(empty, *game::CitySwitchCommand("ComTrafficToggle", true)).Refused());
    // An unknown name gives a null command, so a caller with a name it hasn't checked must test
    // the result before running it.
    EXPECT_EQ(game::CitySwitchCommand("Music", true), nullptr) << "a settings switch is not the city's";
}

}  // namespace
}  // namespace veltrane::windows
