#include "run_process.h"
#include "state/settings_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace veltrane::testing {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OpenCity, ASaveOpensStraightIntoTheDrawnGameSceneAndTwoRunsMatch) {
    ScratchFolder folder;
    const std::string save = (folder / "city.sav").string();
    ASSERT_EQ(RunVeltrane("new-city --map System_Map1 --out " + save).exitCode, 0);
    for (const char* run : {"a", "b"}) {
        const ProcessResult shown =
            RunVeltrane("--headless --open-city " + save + " --camera-size 2 --camera-at 0,0 --frames 120 --fixed-step 0.0166667"
                        " --data-dir " + (folder / run).string() + " --screenshot " + (folder / run).string() + ".png" +
                        " --dump-tree " + (folder / run).string() + ".json");
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
    }
    const std::string tree = ReadText(folder / "a.json");
    EXPECT_NE(tree.find("World/MapFatherNode/RealMap/0+0"), std::string::npos);
    EXPECT_NE(tree.find("Map/Plain"), std::string::npos);
    EXPECT_EQ(ReadText(folder / "a.png"), ReadText(folder / "b.png"));
}

TEST(OpenCity, TheRunsLanguageHoldsOverTheSettingsFile) {
    ScratchFolder folder;
    const std::string save = (folder / "city.sav").string();
    ASSERT_EQ(RunVeltrane("new-city --map System_Map1 --out " + save).exitCode, 0);
    const ProcessResult shown = RunVeltrane("--headless --open-city " + save + " --lang DE --frames 30 --data-dir " +
                                            (folder / "data").string() + " --dump-tree " + (folder / "tree.json").string());
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(ReadText(folder / "tree.json").find("Einstellungen"), std::string::npos);
}

// A city opened straight into play starts playing by the journal's own command: its journal,
// played from the start save beside it, ends on the city the run ended on, a growing town's
// included, and so does a run that gave no command at all, whatever the frames took on the wall
// clock, in a window or headless, or the step the command line wrote. A town of city level 6 short of money raises its
// unlock and shortfall marks as it opens, and the secretary's lines hold its day clock.
TEST(OpenCity, ItsJournalPlayedFromTheStartSaveEndsOnTheSameCity) {
    ScratchFolder folder;
    const std::string city = (folder / "city.sav").string();
    const std::string town = (folder / "town.sav").string();
    ASSERT_EQ(RunVeltrane("new-city --map System_Map1 --out " + city).exitCode, 0);
    std::ofstream(folder / "town.txt") << "day 0 city-hall 603\nday 0 build 569 WindPowerStation\nday 0 build 637 WaterPlant\n"
                                          "day 0 zone 669 LowRes\nday 0 zone 673 LowRes\nday 0 zone 466 LowCom\n";
    ASSERT_EQ(RunVeltrane("simulate " + city + " --days 40 --commands " + (folder / "town.txt").string() + " --out " + town).exitCode, 0);
    const std::string shortfall = (folder / "shortfall.sav").string();
    ASSERT_EQ(RunVeltrane("simulate " + city + " --city-level 6 --days 60 --out " + shortfall + " --commands " +
                          VELTRANE_TEST_SOURCE_DIR + "/docs/screenshots/system_map1_town.txt")
                  .exitCode,
              0);
    struct Case {
        std::string opened;
        std::vector<std::string> step;
        bool window = false;  // on the wall clock, under Xvfb when it is there
    };
    const std::vector<Case> cases{{city, {"--fixed-step", "0.016666666666666666"}},
                                  {town, {"--fixed-step", "0.016666666666666666"}},
                                  {shortfall, {"--fixed-step", "0.016666666666666666"}},
                                  {town, {"--fixed-step", "0.0166667"}},
                                  {town, {}},
                                  {town, {}, std::system("command -v xvfb-run >/dev/null 2>&1") == 0}};
    for (const Case& c : cases) {
        const std::string& opened = c.opened;
        SCOPED_TRACE(opened + (c.step.empty() ? " on the wall clock" : " " + c.step.back()) + (c.window ? " in a window" : ""));
        const std::string journal = (folder / "journal.txt").string();
        std::vector<std::string> arguments{VELTRANE_EXECUTABLE, "--open-city", opened, "--frames", "600", "--data-dir",
                                           (folder / "data").string(), "--journal", journal, "--dump-tree",
                                           (folder / "tree.json").string()};
        arguments.insert(arguments.end(), c.step.begin(), c.step.end());
        if (c.window) {
            const std::string display = std::to_string(100 + ::getpid() % 5000);
            arguments.insert(arguments.begin(), {"xvfb-run", "-a", "-n", display, "-s", "-screen 0 1280x720x24"});
        } else {
            arguments.push_back("--headless");
        }
        const ProcessResult run = RunProcess(arguments, folder.Path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(ReadText(journal).find(" at 0 pause\n"), std::string::npos) << opened;
        if (opened == shortfall) {
            for (const char* line : {" mark IsTimeMachineAlertShowed\n", " mark IsFirstBankruptIn24Month\n", " hold on\n"}) {
                EXPECT_NE(ReadText(journal).find(line), std::string::npos) << line;
            }
        }
        const ProcessResult replay = RunVeltrane("simulate " + journal + ".start.gz --settings " + journal + ".settings --commands " + journal);
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        const std::vector<std::string> lines = Lines(replay.out);
        ASSERT_FALSE(lines.empty());
        const std::string::size_type at = lines.back().find("\"playHash\":\"");
        ASSERT_NE(at, std::string::npos);
        const std::string hash = lines.back().substr(at + 12, 16);
        EXPECT_NE(ReadText(folder / "tree.json").find("\"playHash\": \"" + hash + "\""), std::string::npos) << opened;
        EXPECT_EQ(lines.back().find("\"date\":0.0,"), std::string::npos) << "the replay played on: " << opened;
    }
}

// A journal holds the settings only as they change, so the settings the city opened with are
// written beside it: a town researching, opened with the developer's quick research in its
// settings file, replays to the run's play hash with them, and to another without.
TEST(OpenCity, ItsJournalPlaysWithTheSettingsTheCityOpenedWith) {
    ScratchFolder folder;
    const std::string city = (folder / "city.sav").string();
    const std::string town = (folder / "town.sav").string();
    ASSERT_EQ(RunVeltrane("new-city --map System_Map1 --out " + city).exitCode, 0);
    std::ofstream(folder / "town.txt") << "day 0 city-hall 603\nday 0 build 569 WindPowerStation\nday 0 build 637 WaterPlant\n"
                                          "day 0 zone 669 LowRes\nday 0 build 671 ResearchLab\nday 20 research ExChange\n";
    ASSERT_EQ(RunVeltrane("simulate " + city + " --city-level 2 --days 40 --commands " + (folder / "town.txt").string() +
                          " --out " + town).exitCode,
              0);
    state::SystemData settings;
    settings.QuickResearch_V2 = true;
    std::filesystem::create_directories(folder / "data");
    const state::ByteBuffer bytes = state::EncodeSettings(settings);
    std::ofstream(folder / "data" / "SystemData", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const std::string journal = (folder / "journal.txt").string();
    const ProcessResult run = RunVeltrane("--headless --open-city " + town + " --frames 150 --data-dir " +
                                          (folder / "data").string() + " --journal " + journal + " --dump-tree " +
                                          (folder / "tree.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string tree = ReadText(folder / "tree.json");
    const std::string::size_type at = tree.find("\"playHash\": \"");
    ASSERT_NE(at, std::string::npos);
    const std::string played = tree.substr(at + 13, 16);
    const auto replayed = [&](const std::string& settingsOption) {
        const ProcessResult replay = RunVeltrane("simulate " + journal + ".start.gz" + settingsOption + " --commands " + journal);
        EXPECT_EQ(replay.exitCode, 0) << replay.err;
        const std::string::size_type hash = replay.out.rfind("\"playHash\":\"");
        return hash == std::string::npos ? std::string() : replay.out.substr(hash + 12, 16);
    };
    EXPECT_EQ(replayed(" --settings " + journal + ".settings"), played);
    EXPECT_NE(replayed(""), played) << "the quick research shaped the play";
    EXPECT_NE(ReadText(journal).find("--settings FILE.settings"), std::string::npos) << "the journal says how it replays";
}

// A start save that the disk does not take (here a limit on the size of the files the run may
// write, as a full disk would) is said once, and the run, which its journal then does not hold,
// ends with a failure.
TEST(OpenCity, AJournalWhoseStartSaveCannotBeWrittenFailsTheRun) {
    ScratchFolder folder;
    const std::string city = (folder / "city.sav").string();
    ASSERT_EQ(RunVeltrane("new-city --map System_Map1 --out " + city).exitCode, 0);
    ASSERT_GT(std::filesystem::file_size(city), 8u * 1024) << "the limit must stop the start save";
    const std::string journal = (folder / "journal.txt").string();
    // With the signal of the limit ignored, a write past it fails as one on a full disk does.
    const ProcessResult run = RunProcess({"sh", "-c", "trap '' XFSZ; ulimit -f 16; exec \"$0\" \"$@\"", VELTRANE_EXECUTABLE,
                                          "--headless", "--open-city", city, "--frames", "60", "--data-dir",
                                          (folder / "data").string(), "--journal", journal},
                                         folder.Path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::string::size_type said = run.err.find("--journal: ");
    ASSERT_NE(said, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("--journal: ", said + 1), std::string::npos) << "said once: " << run.err;
    EXPECT_EQ(ReadText(journal).find(" pause\n"), std::string::npos) << "nothing follows the failure";
}

TEST(OpenCity, ADamagedSaveIsSaidInOneLineAndNothingRuns) {
    ScratchFolder folder;
    std::ofstream(folder / "bad.sav") << "not a city";
    const ProcessResult shown =
        RunVeltrane("--headless --open-city " + (folder / "bad.sav").string() + " --frames 5 --data-dir " + (folder / "data").string());
    EXPECT_EQ(shown.exitCode, 2);
    EXPECT_NE(shown.err.find("damaged save"), std::string::npos) << shown.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "SystemData"));
}

}  // namespace
}  // namespace veltrane::testing
