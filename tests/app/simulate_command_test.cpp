#include "run_process.h"
#include "test_paths.h"
#include "game/file_io.h"
#include "state/save_codec.h"
#include "support/scratch_folder.h"
#include "support/starter_town.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using veltrane::testing::Lines;
using veltrane::testing::ProcessResult;
using veltrane::testing::RunVeltrane;

fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(VELTRANE_EXECUTABLE).parent_path() / "test-scratch" / "simulate";
    fs::create_directories(dir);
    return dir / name;
}

// A new city on System_Map1, written once for the running test (tests run side by side).
fs::path NewCity() {
    static std::set<fs::path> written;
    const fs::path file = Scratch(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".gz");
    if (written.insert(file).second) {
        fs::remove(file);
        const ProcessResult made = RunVeltrane("new-city --map System_Map1 --out " + file.string());
        EXPECT_EQ(made.exitCode, 0) << made.err;
    }
    return file;
}

// The starter town (see StarterTown) as a save file of its new city and a command file that
// founds it on its first day and goes on with `more` lines.
struct TownFiles {
    fs::path save;
    fs::path commands;
};
TownFiles Town(const std::vector<std::string>& more = {}) {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const veltrane::testing::StarterTown town = veltrane::testing::MakeStarterTown();
    TownFiles files{Scratch(name + "-town.gz"), Scratch(name + "-town.txt")};
    const veltrane::state::ByteBuffer bytes = veltrane::state::EncodeSave(town.city);
    EXPECT_EQ(veltrane::game::WriteFileAtomically(files.save, bytes.view()), "");
    std::ofstream commands(files.commands);
    for (const std::string& line : town.commands) commands << line << "\n";
    for (const std::string& line : more) commands << line << "\n";
    return files;
}

std::vector<nlohmann::json> JsonLines(const ProcessResult& run) {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : Lines(run.out)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Simulate, AYearOfANewCityEndsOnItsHashTwiceAlike) {
    const ProcessResult first = RunVeltrane("simulate " + NewCity().string() + " --days 365");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<nlohmann::json> lines = JsonLines(first);
    // Eleven month ends (the first on day 32) and the last line with the hash.
    ASSERT_EQ(lines.size(), 12u) << first.out;
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_GT(lines[i]["date"], lines[i - 1]["date"]);
    for (const char* figure : {"date", "year", "month", "money", "balance", "population", "landPriceAverage",
                               "pollutionAverage", "jobs", "workers", "unemployed", "demand", "electricity", "water",
                               "students", "satisfaction", "gdp", "income", "expenses", "budget", "loans",
                               "tradeCapacityUsed", "trade", "research", "developmentPoints"}) {
        EXPECT_TRUE(lines.front().contains(figure)) << figure;
    }
    for (const char* kind : {"residential", "commercial", "office"}) {
        for (const char* wealth : {"low", "mid", "high"}) EXPECT_TRUE(lines.front()["demand"][kind].contains(wealth)) << kind;
    }
    EXPECT_TRUE(lines.front()["demand"].contains("goods"));
    EXPECT_TRUE(lines.front()["electricity"].contains("supply") && lines.front()["electricity"].contains("use"));
    EXPECT_TRUE(lines.front()["loans"].contains("count") && lines.front()["loans"].contains("owed"));
    EXPECT_TRUE(lines.front()["research"].contains("item") && lines.front()["research"].contains("progress"));
    EXPECT_EQ(lines.front()["date"], 32);
    EXPECT_EQ(lines.front()["month"], 2);
    EXPECT_EQ(lines.back()["date"], 365);
    ASSERT_TRUE(lines.back().contains("hash"));

    const ProcessResult second = RunVeltrane("simulate " + NewCity().string() + " --days 365");
    EXPECT_EQ(JsonLines(second).back()["hash"], lines.back()["hash"]);
}

TEST(Simulate, HalfAYearWrittenAndPlayedOnEndsAsAWholeYear) {
    const fs::path half = Scratch("half-year.gz");
    fs::remove(half);
    const ProcessResult whole = RunVeltrane("simulate " + NewCity().string() + " --days 365");
    const ProcessResult first = RunVeltrane("simulate " + NewCity().string() + " --days 180 --out " + half.string());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(fs::exists(half));
    const ProcessResult second = RunVeltrane("simulate " + half.string() + " --days 185");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(JsonLines(second).back()["date"], 365);
    EXPECT_EQ(JsonLines(second).back()["hash"], JsonLines(whole).back()["hash"]);
}

TEST(Simulate, TheSpeedChangesTheRunNotTheDate) {
    const ProcessResult slow = RunVeltrane("simulate " + NewCity().string() + " --days 40 --speed 1");
    ASSERT_EQ(slow.exitCode, 0) << slow.err;
    EXPECT_EQ(JsonLines(slow).back()["date"], 40);
    const ProcessResult fast = RunVeltrane("simulate " + NewCity().string() + " --days 40");
    EXPECT_NE(JsonLines(slow).back()["hash"], JsonLines(fast).back()["hash"]);  // play time differs
}

TEST(Simulate, ADamagedOrMissingInputStopsBeforeTheRunAndWritesNothing) {
    const fs::path cut = Scratch("cut.gz");
    {
        std::ifstream in(NewCity(), std::ios::binary);
        std::string bytes(1000, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(cut, std::ios::binary) << bytes;
    }
    // A save that reads but whose city is none: two tiles share an id.
    const fs::path nonsense = Scratch("nonsense.gz");
    {
        const veltrane::game::FileBytes file = veltrane::game::ReadWholeFile(NewCity(), veltrane::state::kMaxSaveContentBytes);
        veltrane::state::Decoded<veltrane::state::GameData> city = veltrane::state::DecodeSave(file.data.view());
        ASSERT_TRUE(city) << city.error;
        (*city.record->mapData->TileDataList)[5]->ID = 4;
        ASSERT_EQ(veltrane::game::WriteFileAtomically(nonsense, veltrane::state::EncodeSave(*city.record).view()), "");
    }
    const fs::path commands = Scratch("commands.txt");
    std::ofstream(commands) << "# nothing yet\nday 3 build 927 PowerStation\n";
    // Journals: one that would play for ever, and one with a command after its run's end.
    const fs::path endless = Scratch("endless.txt");
    std::ofstream(endless) << "day 0 at 3 pause\nday 418 at 9223372036854775807 end\n";
    const fs::path trailing = Scratch("trailing.txt");
    std::ofstream(trailing) << "day 0 at 3 pause\nday 0 at 40 end\nday 0 at 41 speed 5\n";
    // Settings that are not a settings file: a save's bytes.
    const fs::path settings = Scratch("settings");
    fs::copy_file(cut, settings, fs::copy_options::overwrite_existing);
    const fs::path out = Scratch("never.gz");
    fs::remove(out);
    struct Case {
        std::string arguments, message;
    };
    const std::vector<Case> cases{
        {Scratch("nothing-here.gz").string() + " --days 3", "cannot open"},
        {cut.string() + " --days 3", "damaged save"},
        {nonsense.string() + " --days 3", "damaged save: not a city the game can open: two tiles have the id 4"},
        {NewCity().string() + " --days 3 --commands " + commands.string(), commands.string() + ":2: unknown building 'PowerStation'"},
        {NewCity().string() + " --days 3 --commands " + Scratch("no-commands.txt").string(), "cannot open"},
        {NewCity().string() + " --commands " + endless.string(), endless.string() + ":2: the frame must be at most 1073741824"},
        {NewCity().string() + " --commands " + trailing.string(), trailing.string() + ":3: comes after the end of the run on line 2"},
        {NewCity().string() + " --days 3 --settings " + settings.string(), settings.string() + ": damaged settings"},
        {NewCity().string() + " --days 3 --settings " + Scratch("no-settings").string(), "cannot open"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = RunVeltrane("simulate " + c.arguments + " --out " + out.string());
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(fs::exists(out)) << c.arguments;
    }
}

// Only a journal that says where its run ended plays without --days.
TEST(Simulate, WithoutDaysOnlyAJournalWithItsEndPlays) {
    const fs::path plain = Scratch("plain.txt");
    std::ofstream(plain) << "day 0 pause\n";
    const fs::path unended = Scratch("unended.txt");
    std::ofstream(unended) << "day 0 at 3 pause\n";
    for (const fs::path& commands : {plain, unended}) {
        const ProcessResult run = RunVeltrane("simulate " + NewCity().string() + " --commands " + commands.string());
        EXPECT_NE(run.exitCode, 0) << commands;
        EXPECT_NE(run.err.find("--days is needed unless a journal ends the run"), std::string::npos) << run.err;
    }
    const fs::path ended = Scratch("ended.txt");
    std::ofstream(ended) << "day 0 at 3 pause\nday 0 at 40 end\n";
    const ProcessResult run = RunVeltrane("simulate " + NewCity().string() + " --commands " + ended.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"playHash\""), std::string::npos);
}

// A journal's hold stands for the windows and saves that held the day clock in its run: the days
// stand still from its `hold on` to its `hold off`.
TEST(Simulate, AJournalsHoldStopsTheDaysUntilItIsLifted) {
    const fs::path free = Scratch("free.txt");
    std::ofstream(free) << "day 0 at 1 pause\nday 0 at 600 end\n";
    const fs::path held = Scratch("held.txt");
    std::ofstream(held) << "day 0 at 1 pause\nday 0 at 1 hold on\nday 0 at 300 hold off\nday 0 at 600 end\n";
    const auto date = [](const fs::path& journal) {
        const ProcessResult run = RunVeltrane("simulate " + NewCity().string() + " --commands " + journal.string());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<nlohmann::json> lines = JsonLines(run);
        return lines.empty() ? -1.0f : lines.back()["date"].get<float>();
    };
    const float played = date(free);
    const float stood = date(held);
    EXPECT_GT(stood, 0.0f);
    EXPECT_LT(stood, played);
}

// A city that reads but whose game scene cannot be built (here: no range tables among the
// assets) says so in one line, exits 2 and writes nothing; the developer trace of the failing step
// stays off stderr.
TEST(Simulate, ACityWhoseSceneCannotBeBuiltSaysWhyInOneLineAndWritesNothing) {
    const veltrane::testing::ScratchFolder folder;
    fs::create_directories(folder / "no-assets");
    const fs::path out = folder / "never.gz";
    const ProcessResult run = veltrane::testing::RunProcess(
        {VELTRANE_EXECUTABLE, "simulate", NewCity().string(), "--days", "3", "--out", out.string()}, folder.Path(),
        {{"VELTRANE_ASSETS", (folder / "no-assets").string()}});
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("the city cannot be opened"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(fs::exists(out));
}

TEST(Simulate, TheDeveloperTraceIsWrittenOnlyWhenAskedFor) {
    const ProcessResult quiet = RunVeltrane("simulate " + NewCity().string() + " --days 40");
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_TRUE(quiet.err.empty()) << quiet.err;
    const ProcessResult traced = RunVeltrane("simulate " + NewCity().string() + " --days 40 --trace");
    ASSERT_EQ(traced.exitCode, 0) << traced.err;
    EXPECT_NE(traced.err.find("加载文件成功，路径为TilesLinkMapData/"), std::string::npos) << "the city code's own trace";
    EXPECT_EQ(JsonLines(traced).back()["hash"], JsonLines(quiet).back()["hash"]);
}

TEST(Simulate, CommandsRunOnTheirDayAndARefusalIsReportedAsTheRunGoesOn) {
    const fs::path commands = Scratch("loan-and-research.txt");
    std::ofstream(commands) << "day 3 loan 1\nday 5 research pause   # there is no research lab\n";
    const ProcessResult run = RunVeltrane("simulate " + NewCity().string() + " --days 40 --commands " + commands.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0]["refused"], "research pause");
    EXPECT_EQ(lines[0]["day"], 5);
    EXPECT_EQ(lines[0]["reason"], "需要先建设研究所");
    EXPECT_GT(lines[1]["money"].get<float>(), 2000000.0f);  // the loan's money came in on day 3
    EXPECT_EQ(lines.back()["date"], 40);
}

TEST(Simulate, ALevelUpOfACityWithoutResidentsIsRefusedWithTheRequirement) {
    const fs::path commands = Scratch("level-up.txt");
    std::ofstream(commands) << "day 2 level-up\n";
    const ProcessResult run = RunVeltrane("simulate " + NewCity().string() + " --days 5 --commands " + commands.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> lines = JsonLines(run);
    ASSERT_FALSE(lines.empty()) << run.out;
    EXPECT_EQ(lines[0]["refused"], "level-up");
    EXPECT_EQ(lines[0]["reason"], "{Requirement}尚未达到{Need}");
}

// A window's one-way mark is the city's: raised once by its command, it changes the play hash,
// and raised again it is refused; a name that is no mark stops the run before it starts.
TEST(Simulate, AMarkIsRaisedOnceByItsCommandAndChangesThePlayHash) {
    const fs::path marks = Scratch("marks.txt");
    std::ofstream(marks) << "day 1 mark IsBankrupt\nday 2 mark HaveLookCityIncome\nday 3 mark IsBankrupt\n";
    const ProcessResult run = RunVeltrane("simulate " + NewCity().string() + " --days 5 --commands " + marks.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> lines = JsonLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["refused"], "mark IsBankrupt");
    EXPECT_EQ(lines[0]["day"], 3);
    const ProcessResult unmarked = RunVeltrane("simulate " + NewCity().string() + " --days 5");
    ASSERT_EQ(unmarked.exitCode, 0) << unmarked.err;
    EXPECT_NE(lines.back()["playHash"], JsonLines(unmarked).back()["playHash"]);

    const fs::path unknown = Scratch("no-such-mark.txt");
    std::ofstream(unknown) << "day 1 mark Money\n";
    const ProcessResult refused = RunVeltrane("simulate " + NewCity().string() + " --days 5 --commands " + unknown.string());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("no mark named Money"), std::string::npos) << refused.err;
}

TEST(Simulate, AnEmptyCommandFileChangesNothing) {
    const fs::path commands = Scratch("empty-commands.txt");
    std::ofstream(commands) << "\n# no commands\n";
    const ProcessResult with = RunVeltrane("simulate " + NewCity().string() + " --days 10 --commands " + commands.string());
    ASSERT_EQ(with.exitCode, 0) << with.err;
    const ProcessResult without = RunVeltrane("simulate " + NewCity().string() + " --days 10");
    EXPECT_EQ(JsonLines(with).back()["hash"], JsonLines(without).back()["hash"]);
}

std::string LastHash(const ProcessResult& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> lines = JsonLines(run);
    return lines.empty() ? std::string() : lines.back().value("hash", std::string());
}

TEST(Simulate, AGrowingTownEndsAlikeTwiceAndWhenWrittenAtAMonthStartAndPlayedOn) {
    const TownFiles town = Town();
    // Resumed at every month start, as the files written there are opened again.
    const std::string founded = town.save.string() + " --commands " + town.commands.string() + " --resume-each-month";
    const ProcessResult once = RunVeltrane("simulate " + founded + " --days 400");
    const std::string straight = LastHash(once);
    ASSERT_FALSE(straight.empty());
    EXPECT_EQ(JsonLines(once).front().count("refused"), 0u) << JsonLines(once).front().dump();
    EXPECT_GT(JsonLines(once).back()["population"].get<float>(), 0);
    EXPECT_EQ(LastHash(RunVeltrane("simulate " + founded + " --days 400")), straight);
    // 1 February, 1 July and 1 January of year 1: the first days of a month.
    for (const int monthStart : {32, 183, 367}) {
        const fs::path part = Scratch("town-at-" + std::to_string(monthStart) + ".gz");
        fs::remove(part);
        const ProcessResult first = RunVeltrane("simulate " + founded + " --days " + std::to_string(monthStart) +
                                                " --out " + part.string());
        ASSERT_EQ(first.exitCode, 0) << first.err;
        EXPECT_EQ(JsonLines(first).back()["day"], 1);
        EXPECT_EQ(LastHash(RunVeltrane("simulate " + part.string() + " --days " + std::to_string(400 - monthStart) +
                                       " --resume-each-month")),
                  straight)
            << "written on day " << monthStart;
    }
}

// The town's cranes are at work across month starts for its first year: resumed from its save
// at every one of them, each construction goes on and finishes on the frame it would have.
TEST(Simulate, AGrowingTownPlayedStraightThroughEndsAsResumedAtEveryMonthStart) {
    const TownFiles town = Town();
    const std::string founded = town.save.string() + " --commands " + town.commands.string() + " --days 400";
    const ProcessResult straight = RunVeltrane("simulate " + founded);
    const ProcessResult resumed = RunVeltrane("simulate " + founded + " --resume-each-month");
    ASSERT_FALSE(LastHash(straight).empty());
    EXPECT_GT(JsonLines(straight).back()["population"].get<float>(), 0);
    EXPECT_EQ(LastHash(resumed), LastHash(straight));
    EXPECT_EQ(resumed.out, straight.out);
}

// The run plays straight through; resumed from its own save content at every month start, as a
// city saved there and opened again, it ends on the same hash, month lines included.
TEST(Simulate, ResumedAtEveryMonthStartACityEndsAsPlayedStraightThrough) {
    const std::string city = NewCity().string() + " --days 400";
    const ProcessResult straight = RunVeltrane("simulate " + city);
    const ProcessResult resumed = RunVeltrane("simulate " + city + " --resume-each-month");
    ASSERT_FALSE(LastHash(straight).empty());
    EXPECT_EQ(LastHash(resumed), LastHash(straight));
    EXPECT_EQ(resumed.out, straight.out);
}

// Ten years of the town with the player's economy commands, growing into more zones in its second
// and third year:
// every month's balance is the sum of its budget lines, and the money at the end is the starting
// money and every change the run reported, added in their order as the game adds them.
TEST(Simulate, TenYearsOfATownKeepTheirLedger) {
    const veltrane::testing::StarterTown town = veltrane::testing::MakeStarterTown();
    std::vector<std::string> more{"day 40 loan 1",
                                  "day 45 research Tunnel",
                                  "day 300 research upgrade-lab",
                                  "day 400 loan 2",
                                  "day 800 repay 1",
                                  "day 900 research Matou",
                                  "day 1500 compete ResRace1 " + std::to_string(town.firstHome),
                                  "day 1600 buy Money20W",
                                  "day 2000 officer on",
                                  "day 3000 repay 2"};
    // The town grows into its room in its second and third year, homes most.
    for (size_t i = 0; i < town.room.size(); ++i) {
        more.push_back("day " + std::to_string(i < 24 ? 400 : 800) + " zone " + std::to_string(town.room[i]) + (i % 4 == 2 ? " LowCom" : " LowRes"));
    }
    const TownFiles files = Town(more);
    const ProcessResult run = RunVeltrane("simulate " + files.save.string() + " --days 3654 --ledger --commands " + files.commands.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    float money = town.city.Money;
    int months = 0, changes = 0;
    std::set<std::string> refused;
    for (const nlohmann::json& line : JsonLines(run)) {
        if (line.contains("moneyChange")) {
            money += line["moneyChange"].get<float>();
            ++changes;
            continue;
        }
        if (line.contains("refused")) {
            refused.insert(line["refused"].get<std::string>());
            continue;
        }
        ASSERT_TRUE(line.contains("budget")) << line.dump();
        float sum = 0, size = 0;
        for (const auto& [name, amount] : line["budget"].items()) {
            sum += amount.get<float>();
            size += std::fabs(amount.get<float>());
        }
        // The lines are the balance's own figures, summed in another order than the passes summed them.
        EXPECT_NEAR(sum, line["balance"].get<float>(), size * 8 * FLT_EPSILON) << "date " << line["date"];
        EXPECT_EQ(line["money"].get<float>(), money) << "date " << line["date"];
        if (!line.contains("hash")) ++months;
    }
    EXPECT_EQ(months, 120);
    EXPECT_GT(changes, 120);
    EXPECT_NE(money, town.city.Money);
    // The town never reaches the officer's city level, nor the shop item's points, nor by year 8
    // the money to repay the second loan early.
    EXPECT_EQ(refused, (std::set<std::string>{"buy Money20W", "officer on", "repay 2"}));
}

// A city as a player founds it: the command file kept beside the benchmarks, over a new city on
// System_Map7, played for five years.
TEST(Simulate, TheMap7CommandFileGrowsACityForFiveYears) {
    const fs::path map7 = Scratch("system-map7.gz");
    fs::remove(map7);
    ASSERT_EQ(RunVeltrane("new-city --map System_Map7 --out " + map7.string()).exitCode, 0);
    const fs::path commands = veltrane::testing::SourceDir() / "bench" / "system_map7_city.txt";
    const ProcessResult run = RunVeltrane("simulate " + map7.string() + " --days 1826 --commands " + commands.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> lines = JsonLines(run);
    ASSERT_GE(lines.size(), 60u);
    for (const nlohmann::json& line : lines) {
        ASSERT_FALSE(line.contains("refused")) << line.dump();
        for (const char* figure : {"population", "jobs", "workers", "unemployed", "students", "satisfaction", "gdp"}) {
            ASSERT_TRUE(line[figure].is_number()) << figure << " on " << line["date"];
            EXPECT_GE(line[figure].get<float>(), 0) << figure << " on " << line["date"];
        }
        EXPECT_LE(line["workers"].get<float>(), line["jobs"].get<float>()) << line["date"];
    }
    EXPECT_GT(lines.front()["population"].get<float>(), 0);
    EXPECT_GT(lines.back()["population"].get<float>(), lines.front()["population"].get<float>());
    EXPECT_GT(lines.back()["workers"].get<float>(), lines.front()["workers"].get<float>());
    EXPECT_LT(lines.back()["electricity"]["use"].get<float>(), lines.back()["electricity"]["supply"].get<float>());
}

// The same city drains its reach queue across month starts, its zones taking shared results
// as it drains: a run rests there only once the drain has ended, so the city resumed at every
// month start ends as the one played straight through.
TEST(Simulate, TheMap7CommandFileCityEndsAlikeResumedAtEveryMonthStart) {
    const fs::path map7 = Scratch("system-map7-resumed.gz");
    fs::remove(map7);
    ASSERT_EQ(RunVeltrane("new-city --map System_Map7 --out " + map7.string()).exitCode, 0);
    const fs::path commands = veltrane::testing::SourceDir() / "bench" / "system_map7_city.txt";
    const std::string city = map7.string() + " --days 181 --commands " + commands.string();
    const ProcessResult straight = RunVeltrane("simulate " + city);
    const ProcessResult resumed = RunVeltrane("simulate " + city + " --resume-each-month");
    ASSERT_FALSE(LastHash(straight).empty()) << straight.err;
    EXPECT_EQ(LastHash(resumed), LastHash(straight));
    EXPECT_EQ(resumed.out, straight.out);
}

}  // namespace

namespace {

ProcessResult Simulate(const std::vector<std::string>& arguments) {
    std::vector<std::string> all{VELTRANE_EXECUTABLE, "simulate"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const veltrane::testing::ScratchFolder folder;
    return veltrane::testing::RunProcess(all, folder.Path());
}

TEST(Simulate, AnOutputThatCannotTakeTheSaveIsRefusedBeforeTheRun) {
    const fs::path folder = Scratch("an-out-folder");
    fs::create_directories(folder);
    const fs::path fifo = Scratch("out-fifo");
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string out, message;
    };
    const std::vector<Case> cases{
        {"", "--out: no file name given"},
        {fifo.string(), "--out: " + fifo.string() + " is not a regular file (a FIFO)"},
        {folder.string(), "(a folder)"},
        {"/dev/null", "(a character device)"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Simulate({NewCity().string(), "--days", "3", "--out", c.out});
        EXPECT_EQ(run.exitCode, 1) << c.out;
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_empty(folder));
}

// What the days do not reach is said, not dropped; a pause that stops the clock names its line.
TEST(Simulate, ACommandAfterTheLastDayIsReportedAndAStoppingPauseNamesItsLine) {
    const fs::path late = Scratch("late.txt");
    std::ofstream(late) << "day 1 speed up\n# later\nday 100 speed down\n";
    const ProcessResult run = Simulate({NewCity().string(), "--days", "3", "--commands", late.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(Lines(run.err)[0], "veltrane simulate: " + late.string() +
                                     ":3: day 100 is after the run's last day; 'speed down' was not run");

    const fs::path paused = Scratch("paused.txt");
    std::ofstream(paused) << "day 0 speed up\n\nday 1 pause\n";
    const ProcessResult stopped = Simulate({NewCity().string(), "--days", "3", "--commands", paused.string()});
    EXPECT_EQ(stopped.exitCode, 1);
    ASSERT_EQ(Lines(stopped.err).size(), 1u) << stopped.err;
    EXPECT_NE(stopped.err.find(paused.string() + ":3: 'pause' on day 1 paused the game"), std::string::npos)
        << stopped.err;
}

}  // namespace
