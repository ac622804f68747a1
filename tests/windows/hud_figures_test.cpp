/*
 * Checks the figures the HUD draws and the commands behind its speed controls, with no engine or
 * scene built. The figure tests pass hand-filled values to functions and compare what comes back.
 * The speed tests share a fixture whose context points at the fixture's own city: a test sets
 * pause and speed there, runs a command through the context and reads the result from the same
 * city. The speed limit outlasts a single command, but every test gets a new fixture and so starts
 * from the default limit of 3.
 */
#include "economy/economy_services.h"
#include "game/game_context.h"
#include "localisation/language_data.h"
#include "state/system_data.h"
#include "windows/hud_figures.h"
#include "startup/hud_state.h"
#include "startup/speed_commands.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace veltrane::windows {
namespace {

TEST(DemandBar, HeightFollowsTheDemandUpToTheFullBar) {
    struct Case {
        float demand;
        float height;
    };
    // The bar grows by 43.6 per 1000 of demand and stops there. Demand is cut to a whole number
    // first: 999.9 counts as 999, giving 43.5564 instead of 43.5956, and 0.5 gives no bar. NaN
    // also has to end as an empty bar.
    const Case cases[] = {
        {500, 21.8f},     {1000, 43.6f}, {999.9f, 43.5564f}, {5000, 43.6f}, {0, 0},
        // A negative demand draws an empty bar.
        {-1, 0},          {-2500, 0},    {0.5f, 0},          {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(DemandBarHeight(c.demand), c.height, 1e-4) << c.demand;
}

TEST(DemandBar, EachKindReadsItsOwnFigure) {
    state::GameData city;
    for (const std::string_view kind : AreaList) EXPECT_EQ(DemandOf(city, kind), 0) << kind;
    city.LowPopAttr = 1;
    city.MidComDemand = 2;
    // Distinct values show a mix-up between kinds, which equal ones would hide. Farm is left unset
    // and must still read 0 at the end.
    city.TotalGoodsDemandUnMet = 3;
    city.TotalHighOfficeDemandUnmet = 4;
    EXPECT_EQ(DemandOf(city, "LowRes"), 1);
    EXPECT_EQ(DemandOf(city, "MidCom"), 2);
    EXPECT_EQ(DemandOf(city, "Man"), 3);
    EXPECT_EQ(DemandOf(city, "HighOffice"), 4);
    EXPECT_EQ(DemandOf(city, "Farm"), 0);
}

TEST(MayorScore, ColourByTheBonusAndDeductionScores) {
    struct Case {
        float score;
        ScoreColour colour;
    };
    // Both borders belong to the outer colours: 60 is already green and 40 still red, so yellow
    // covers only what lies strictly between.
    const Case cases[] = {{60, ScoreColour::Green},  {100, ScoreColour::Green}, {40, ScoreColour::Red},
                          {0, ScoreColour::Red},     {59.9f, ScoreColour::Yellow}, {40.5f, ScoreColour::Yellow}};
    for (const Case& c : cases) EXPECT_EQ(MayorScoreColour(c.score), c.colour) << c.score;
}

TEST(HudTexts, TheBalanceAlwaysCarriesItsSign) {
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    const localisation::TextContext texts = localisation::LanguageOf(context).Current();
    state::GameData city;
    city.Balance = 0;
    city.GameSpeed = 3;
    city.mapData->Population = 1234;
    // Zero counts as positive and gets a plus. Only the part up to the slash is searched for, so
    // the rest of the money text may change freely.
    EXPECT_NE(ComposeHudTexts(city, texts).money.find("(+0/"), std::string::npos) << ComposeHudTexts(city, texts).money;
    city.Balance = -5;
    EXPECT_NE(ComposeHudTexts(city, texts).money.find("(-5/"), std::string::npos);
    EXPECT_EQ(ComposeHudTexts(city, texts).population, "1234");
    EXPECT_EQ(ComposeHudTexts(city, texts).speed, "X3");
}

class SpeedControls : public ::testing::Test {
protected:
    // The body runs after all members are constructed, so both addresses are those of live objects
    // even though the context is declared first.
    SpeedControls() { context.Emplace<economy::EconomyCity>(economy::EconomyCity{&city, &settings}); }

    // Returns the speed after the command has run. A failed command is reported with EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    float Run(std::unique_ptr<game::Command> command) {
        EXPECT_TRUE(game::RunCommand(context, *command).Succeeded());
        return city.GameSpeed;
    }

    game::GameContext context{veltrane::testing::PartsUnderTest()};
    state::GameData city;
    state::SystemData settings;
};

TEST_F(SpeedControls, PlusCyclesUpToTheLimit) {
    city.GamePause = false;
    city.GameSpeed = 1;
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(Run(startup::AddSpeedCommand()));
    EXPECT_EQ(seen, (std::vector<float>{2, 3, 1}));
    // The last plus wrapped to 1, so minus wraps the other way, to the limit of 3.
    EXPECT_EQ(Run(startup::MinusSpeedCommand()), 3);
}

TEST_F(SpeedControls, ASpeedAboveTheLimitStaysUntilChanged) {
    city.GamePause = false;
    city.GameSpeed = 5;
    EXPECT_EQ(Run(startup::AddSpeedCommand()), 1);
    city.GameSpeed = 5;
    // Minus takes one step from 5 to 4, though 4 is still above the limit; it does not clamp to 3.
    EXPECT_EQ(Run(startup::MinusSpeedCommand()), 4);
}

TEST_F(SpeedControls, PlusOnAPausedGameOnlyUnpausesAndMinusAlsoLowers) {
    city.GamePause = true;
    city.GameSpeed = 2;
    // From a pause, plus keeps speed 2 and only resumes, while minus resumes and also steps from 2
    // to 1.
    EXPECT_EQ(Run(startup::AddSpeedCommand()), 2);
    EXPECT_FALSE(city.GamePause);
    city.GamePause = true;
    EXPECT_EQ(Run(startup::MinusSpeedCommand()), 1);
    EXPECT_FALSE(city.GamePause);
    Run(startup::PauseCommand());
    EXPECT_TRUE(city.GamePause);
    Run(startup::PauseCommand());
    EXPECT_FALSE(city.GamePause);
}

TEST_F(SpeedControls, TheUnlockedLimitCyclesThroughFiveAndIsNeverLowered) {
    context.Get<startup::PlatformManager>().IsDevMode = true;
    city.GamePause = false;
    city.GameSpeed = 4;
    EXPECT_EQ(Run(startup::AddSpeedCommand()), 5);
    context.Get<startup::PlatformManager>().IsDevMode = false;
    EXPECT_EQ(Run(startup::AddSpeedCommand()), 1);
    // This step proves that the raised limit survives the end of developer mode: with a limit of
    // 3, minus from 1 would give 3. The plus before it gives 1 under either limit.
    EXPECT_EQ(Run(startup::MinusSpeedCommand()), 5);
}

// The HUD's controls say the speed they go to, so a command file plays them the same whatever
// limit its run has; the relative verbs follow the limit of the run that plays them.
TEST_F(SpeedControls, TheHudsControlsBecomeTheSpeedTheyGoTo) {
    struct Case {
        const char* name;
        bool paused;
        float speed;
        bool unlocked;
        bool up;
        const char* command;
    };
    const Case cases[] = {
        {"a paused game resumes at its speed", true, 2, false, true, "speed 2"},
        {"one up", false, 2, false, true, "speed 3"},
        {"round past the limit", false, 3, false, true, "speed 1"},
        {"up to the unlocked limit", false, 4, true, true, "speed 5"},
        {"down below 1 to the limit", false, 1, false, false, "speed 3"},
        {"a paused game goes down too", true, 3, false, false, "speed 2"},
    };
    for (const Case& c : cases) {
        // Reset for every case, since a limit once raised to 5 stays raised and "down below 1"
        // would then expect speed 5.
        context.Get<startup::HudState>().MaxSpeed = 3;
        context.Get<startup::PlatformManager>().IsDevMode = c.unlocked;
        city.GamePause = c.paused;
        city.GameSpeed = c.speed;
        std::unique_ptr<game::Command> command = startup::HudSpeedCommand(context, c.up);
        EXPECT_EQ(command->Describe(), c.command) << c.name;
        EXPECT_EQ(city.GameSpeed, c.speed) << c.name << ": the command changes nothing until it runs";
        // Skips the six characters of "speed " so that the number in the description is also the
        // expected result.
        EXPECT_EQ(Run(std::move(command)), std::stof(std::string(c.command).substr(6))) << c.name;
        EXPECT_FALSE(city.GamePause) << c.name;
    }
}

TEST_F(SpeedControls, WithoutACityTheControlsAreRefused) {
    // A context of its own, without the economy city that the fixture adds; the command must
    // report a refusal.
    game::GameContext empty{veltrane::testing::PartsUnderTest()};
    EXPECT_TRUE(game::RunCommand(empty, *startup::AddSpeedCommand()).Refused());
}

TEST_F(SpeedControls, TheVerbsReadTheirWords) {
    game::CommandVerbs verbs;
    startup::RegisterHudVerbs(verbs);
    const std::vector<std::string> up{"speed", "up"}, bad{"speed", "fast"}, pause{"pause"};
    const std::vector<std::string> grid{"grid"}, badGrid{"grid", "on"};
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<game::Command>>(verbs.Parse(up)));
    EXPECT_TRUE(std::holds_alternative<std::string>(verbs.Parse(bad)));
    // Zero and six fall outside the speeds 1 to 5, and a surplus word is refused too. A string in
    // the result means that the words were not accepted.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"speed", "0"}, {"speed", "6"}, {"speed", "2", "3"}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(verbs.Parse(words))) << words[1];
    }
    // Accepted although the default limit is 3: parsing is given only the words, not a context
    // whose limit it could check.
    EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(verbs.Parse(std::vector<std::string>{"speed", "4"}))->Describe(), "speed 4");
    EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(verbs.Parse(pause))->Describe(), "pause");
    EXPECT_EQ(std::get<std::unique_ptr<game::Command>>(verbs.Parse(grid))->Describe(), "grid");
    EXPECT_TRUE(std::holds_alternative<std::string>(verbs.Parse(badGrid)));
}

}  // namespace
}  // namespace veltrane::windows
