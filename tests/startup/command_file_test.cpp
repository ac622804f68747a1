/*
 * Tests how a plan or journal text becomes dated commands and how a runner carries them out. A
 * small purse and one spending verb stand in for the game, so an effect can be read off as a sum
 * of money and a refusal can be provoked by overspending. Parsing yields either the list of
 * commands or one message with file and line, and the tests ask which of the two they hold before
 * reading it. The runner then takes over the list and is called with a day, or with a day and a
 * frame, as a game loop would do.
 */
#include "startup/command_file.h"

#include "support/scratch_folder.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

using veltrane::testing::ScratchFolder;

// The state the commands act on. A test installs one in its context before the runner is called,
// since both Check and Execute fetch it from there.
struct Purse {
    float money = 100;
};

// "spend N": refused with the lack-of-money alert when the purse holds less.
class Spend final : public game::Command {
public:
    explicit Spend(float amount) : amount_(amount) {}
    std::string Describe() const override { return "spend " + std::to_string(static_cast<int>(amount_)); }
    game::CommandQuote Check(game::GameContext& context) const override {
        // The comparison is strict, so a purse of 40 can still pay 40 and ends at 0.
        if (context.Get<Purse>().money < amount_) return game::Refusal{"资金不足", "the purse is short"};
        return std::nullopt;
    }
    // Subtracts without looking at the balance again, so it counts on Check having passed in the
    // same state.
    void Execute(game::GameContext& context) override { context.Get<Purse>().money -= amount_; }

private:
    float amount_;
};

game::CommandVerbs Verbs() {
    game::CommandVerbs verbs;
    verbs.Add("spend", "spend AMOUNT", [](std::span<const std::string> args) -> game::CommandParse {
        // A string returned here is the parse error. The file parser puts the path and line in
        // front of it, which gives "plan.txt:1: usage: spend AMOUNT" for a bare "spend".
        if (args.size() != 1) return std::string("usage: spend AMOUNT");
        return std::make_unique<Spend>(std::stof(args[0]));
    });
    return verbs;
}

TEST(CommandFile, LinesBecomeCommandsInTheOrderOfTheirDays) {
    const game::CommandVerbs verbs = Verbs();
    CommandFileRead read = ParseCommandFile("plan.txt", "# a plan\nday 5 spend 30\n\nday 2 spend 10  # early\nday 5 spend 1\n", verbs);
    ASSERT_TRUE(std::holds_alternative<std::vector<DayCommand>>(read)) << std::get<std::string>(read);
    const auto& commands = std::get<std::vector<DayCommand>>(read);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].day, 2);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[1].command->Describe(), "spend 30");
    EXPECT_EQ(commands[2].command->Describe(), "spend 1");
}

TEST(CommandFile, AMalformedLineIsNamedWithItsNumber) {
    struct Case {
        std::string text, message;
    };
    // Each text has one faulty line, and the message must carry that line's number even when blank
    // lines or good ones come before it. The frame limit is 2 to the 30th, so 1073741825 is the
    // first value above it; a number too long for 64 bits must get the same answer and not wrap
    // round.
    const std::vector<Case> cases{
        {"day 1 spend 5\nweek 2 spend 1\n", "plan.txt:2: expected 'day D VERB ...', not 'week'"},
        {"day\n", "plan.txt:1: 'day' needs the game day"},
        {"day -3 spend 1\n", "plan.txt:1: the day must be a whole number of 0 or more, not '-3'"},
        {"day 2.5 spend 1\n", "plan.txt:1: the day must be a whole number of 0 or more, not '2.5'"},
        {"day 4\n", "plan.txt:1: day 4 has no command"},
        {"\n\nday 4 build 12 Police\n", "plan.txt:3: unknown verb 'build'"},
        {"day 4 spend\n", "plan.txt:1: usage: spend AMOUNT"},
        {"day 4 at\n", "plan.txt:1: 'at' needs the frame"},
        {"day 4 at -2 spend 1\n", "plan.txt:1: the frame must be a whole number of 0 or more, not '-2'"},
        {"day 4 at 9\n", "plan.txt:1: day 4 has no command"},
        {"day 4 end\n", "plan.txt:1: 'end' needs 'at FRAME'"},
        // A journal's frames are bounded as --days is, its end included, and nothing follows its end.
        {"day 418 at 9223372036854775807 end\n", "plan.txt:1: the frame must be at most 1073741824, not '9223372036854775807'"},
        {"day 4 at 99999999999999999999 spend 1\n", "plan.txt:1: the frame must be at most 1073741824"},
        {"day 4 at 1073741825 spend 1\n", "plan.txt:1: the frame must be at most 1073741824"},
        {"day 0 at 5 spend 1\nday 0 at 9 end\nday 0 at 12 spend 3\n", "plan.txt:3: comes after the end of the run on line 2"},
        {"day 0 at 9 end\n\n# and again\nday 0 at 9 end\n", "plan.txt:4: comes after the end of the run on line 1"},
        {"day 0 at 50 spend 1\nday 0 at 9 end\n", "plan.txt:2: the run ends after frame 9, before line 1's frame 50"},
        // A word of the file is quoted up to 80 characters, however long it is.
        {"day 1 " + std::string(1'000'000, 'v') + " 5\n", "plan.txt:1: unknown verb '" + std::string(80, 'v') + "...'"},
        {"day " + std::string(100'000, '0') + "4\n", "plan.txt:1: day 4 has no command"},
        {std::string(500, 'w') + "\n", "plan.txt:1: expected 'day D VERB ...', not '" + std::string(80, 'w') + "...'"},
    };
    const game::CommandVerbs verbs = Verbs();
    for (const Case& c : cases) {
        CommandFileRead read = ParseCommandFile("plan.txt", c.text, verbs);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test. A case may therefore leave out the end of its message, as the one with
        // twenty nines does.
        EXPECT_EQ(std::get<std::string>(read).rfind(c.message, 0), 0u) << std::get<std::string>(read);
        EXPECT_LT(std::get<std::string>(read).size(), 200u) << "one short line";
    }
}

// A command file that is no file is refused at once, never waited on.
TEST(CommandFile, OneThatIsNoRegularFileIsRefusedAtOnce) {
    ScratchFolder folder;
    ASSERT_EQ(::mkfifo((folder / "plan.txt").c_str(), 0644), 0);
    const game::CommandVerbs verbs = Verbs();
    // Opening a FIFO for reading blocks until a writer comes, and /dev/zero has no end, so a
    // reader that did not look at the kind of file first would hang here instead of failing.
    for (const std::string& path : {(folder / "plan.txt").string(), folder.Path().string(), std::string("/dev/zero")}) {
        CommandFileRead read = ReadCommandFile(path, verbs);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << path;
        EXPECT_NE(std::get<std::string>(read).find(path + " is not a regular file"), std::string::npos)
            << std::get<std::string>(read);
    }
}

TEST(CommandFile, CommandsRunOnTheirDayAndARefusalIsReported) {
    const game::CommandVerbs verbs = Verbs();
    CommandFileRead read = ParseCommandFile("plan.txt", "day 1 spend 60\nday 1 spend 60\nday 3 spend 40\n", verbs);
    DayCommandRunner runner(std::move(std::get<std::vector<DayCommand>>(read)));
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    context.Install<Purse>();
    EXPECT_TRUE(runner.RunDue(context, 0).empty());
    // The first 60 leaves 40, and the second is refused because 40 is less than 60. The refusal
    // takes nothing from the purse and does not hold up the command of day 3.
    const std::vector<RefusedCommand> refused = runner.RunDue(context, 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].day, 1);
    EXPECT_EQ(refused[0].command, "spend 60");
    EXPECT_EQ(refused[0].refusal.alertKey, "资金不足");
    EXPECT_EQ(context.Get<Purse>().money, 40);
    EXPECT_TRUE(runner.RunDue(context, 2).empty());
    // Days 3 and 4 are skipped on purpose: a command whose day has passed is still due at the next
    // call.
    EXPECT_TRUE(runner.RunDue(context, 5).empty());
    EXPECT_EQ(context.Get<Purse>().money, 0);
    EXPECT_TRUE(runner.Done());
}

// A journal's lines name their frames: each command waits for its frame, whatever the date, and
// the end line says where its run stopped.
TEST(CommandFile, AJournalsCommandsWaitForTheirFrames) {
    const game::CommandVerbs verbs = Verbs();
    CommandFileRead read = ParseCommandFile("journal.txt", "day 0 at 5 spend 10\nday 0 at 9 spend 20\nday 3 at 400 end\n", verbs);
    ASSERT_TRUE(std::holds_alternative<std::vector<DayCommand>>(read)) << std::get<std::string>(read);
    DayCommandRunner runner(std::move(std::get<std::vector<DayCommand>>(read)));
    EXPECT_TRUE(runner.Framed());
    EXPECT_EQ(runner.EndFrame(), 400);
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    context.Install<Purse>();
    // The first argument after the context is the day and the second the frame. With frames given,
    // a late day does not release a command, and day 0 does not hold back one whose frame has
    // come.
    runner.RunDue(context, 7, 4);
    EXPECT_EQ(context.Get<Purse>().money, 100) << "day 7 has come, frame 5 has not";
    runner.RunDue(context, 0, 5);
    EXPECT_EQ(context.Get<Purse>().money, 90);
    runner.RunDue(context, 0, 9);
    EXPECT_EQ(context.Get<Purse>().money, 70);
    // The end line yields no refusal and changes no money, yet the runner counts as done once its
    // frame is reached.
    EXPECT_TRUE(runner.RunDue(context, 0, 400).empty());
    EXPECT_TRUE(runner.Done());

    // Without frames the same file runs by its days, and its end line is no command.
    CommandFileRead again = ParseCommandFile("journal.txt", "day 0 at 5 spend 10\nday 3 at 400 end\n", verbs);
    DayCommandRunner byDays(std::move(std::get<std::vector<DayCommand>>(again)));
    // Leaving out the frame argument switches to the day rule, so "at 5" is ignored and the
    // command runs as one of day 0.
    EXPECT_TRUE(byDays.RunDue(context, 3).empty());
    // The context is shared with the first half of the test, which left 70 in the purse; this run
    // spends 10 more.
    EXPECT_EQ(context.Get<Purse>().money, 60);
    EXPECT_FALSE(DayCommandRunner({}).Framed());
}

}  // namespace
}  // namespace veltrane::startup
