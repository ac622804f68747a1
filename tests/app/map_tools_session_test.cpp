/*
 * Plays scripts of clicks and keys in the running program and compares the commands each one
 * journals with the expected ones. The fixture makes a start save and grows it into a town in two
 * separate runs, and each script then opens that same town file again. The test first learns what
 * opening the town journals by itself, then expects every case to add just its own commands after
 * that. The runs hand their results over as files in one scratch folder.
 */
#include "engine/files.h"

#include "run_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace veltrane::app {
namespace {

using veltrane::testing::Lines;
using veltrane::testing::ProcessResult;
using veltrane::testing::RunVeltrane;
using veltrane::testing::ScratchFolder;

void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// The commands a run's journal holds, without its comments, frames and end line: "VERB ARGS".
std::vector<std::string> Journal(const std::filesystem::path& file) {
    // A journal that cannot be read becomes an empty text and so an empty list, which the test
    // catches before it compares any case.
    const auto bytes = engine::ReadFileBytes(file);
    std::vector<std::string> commands;
    for (const std::string& line : Lines(bytes ? std::string(bytes->begin(), bytes->end()) : std::string())) {
        if (line.empty() || line[0] == '#') continue;
        // In "F at 0 pause" the " at " is found at 1, the search for the next space starts at 5,
        // behind it, and stops at 6, so the command is "pause".
        const std::size_t at = line.find(" at ");
        const std::size_t verb = at == std::string::npos ? std::string::npos : line.find(' ', at + 4);
        if (verb == std::string::npos) continue;
        const std::string command = line.substr(verb + 1);
        // The rfind from position 0 tests only the start of the command. Selections are dropped so
        // that the lists hold what the tools did, not which tiles were clicked on the way.
        if (command != "end" && command.rfind("select ", 0) != 0) commands.push_back(command);
    }
    return commands;
}

// The map tools played by a script in the game scene, headless, over a town on System_Map1 at
// city level 6 with the exchange researched: the journal says what each tool did.
class MapToolsSession : public ::testing::Test {
protected:
    MapToolsSession() {
        const std::filesystem::path start = folder / "start.gz";
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // setup is recorded and the test body still runs.
        EXPECT_EQ(RunVeltrane("new-city --map System_Map1 --out " + start.string()).exitCode, 0);
        // Ids grow by 17 from one map column to the next, with the city hall 603 at 0+0: tile -1+0
        // is 586, 1+0 is 620, -2+0 is 569 and 2+0 is 637. The scripts click by position and the
        // journal answers by id.
        Write(folder / "town.txt",
              "day 0 city-hall 603\nday 0 zone 586 LowRes\nday 0 zone 620 LowRes\nday 0 zone 569 LowCom\n"
              "day 0 zone 637 LowRes\nday 0 build 654 ResearchLab\nday 1 research ExChange\n");
        const ProcessResult town = RunVeltrane("simulate " + start.string() + " --city-level 6 --days 90 --commands " +
                                               (folder / "town.txt").string() + " --out " + (folder / "town.gz").string());
        EXPECT_EQ(town.exitCode, 0) << town.err;
    }
    // The journal of the script played over the town.
    std::vector<std::string> Play(const std::string& script) {
        // The command line sets no number of frames, so the quit added here is what ends the run.
        // The 150 frames at the fixed step are 2.5 seconds of play before the first click.
        Write(folder / "script.txt", "wait 150 frames\n" + script + "quit\n");
        const ProcessResult run = RunVeltrane("--headless --fixed-step 0.0166667 --data-dir " + (folder / "data").string() +
                                              " --open-city " + (folder / "town.gz").string() + " --camera-size 4 --script " +
                                              (folder / "script.txt").string() + " --journal " + (folder / "run.journal").string());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Journal(folder / "run.journal");
    }
    ScratchFolder folder;
};

TEST_F(MapToolsSession, EachToolDoesWhatItsClicksAskAndNoMore) {
    const std::string tools = "click right @UICanvas/HUD/Bottom/BottomLine1/BatchButton\nwait 5 frames\n";
    const std::string confirm = "click @UICanvas/WindowFatherNode/ConfirmWindow/Bg/OKButton\nwait 20 frames\n";
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> journal;
    };
    // The exchange lists the first tiles of all pairs and then their partners: the pairs 586 with
    // 620 and 569 with 637 give "586 569 620 637". In the batch demolition tile 637 is marked and
    // unmarked again, so only 586 and 620 remain.
    const std::vector<Case> cases = {
        {"E, then a placement rebuilds the tile",
         "click @World/MapFatherNode/RealMap/-1+0\nwait 20 frames\nkey press E\nwait 10 frames\n"
         "click @\"UICanvas/WindowFatherNode/GridWindow/Main/NoneGuihuaPage/Scroll View/Viewport/Content/LowCom\"\nwait 5 frames\n"
         "click @UICanvas/WindowFatherNode/GridWindow/Main/NoneGuihuaPage/BlueButton\nwait 20 frames\n",
         {"zone 586 LowCom"}},
        {"G, then OK demolishes", "click @World/MapFatherNode/RealMap/1+0\nwait 20 frames\nkey press G\nwait 10 frames\n" + confirm,
         {"demolish 620"}},
        {"three marks, the third taken back",
         tools + "click @UICanvas/HUD/Bottom/BottomLine1/BatchButton/BatchDestoryButton\nwait 10 frames\n"
                 "click @World/MapFatherNode/RealMap/-1+0\nwait 5 frames\nclick @World/MapFatherNode/RealMap/1+0\nwait 5 frames\n"
                 "click @World/MapFatherNode/RealMap/2+0\nwait 5 frames\nclick right @World/MapFatherNode/RealMap/2+0\nwait 5 frames\n"
                 "click @UICanvas/WindowFatherNode/BatchDestoryWindow/Bg/Buttons/DestoryButton\nwait 20 frames\n",
         {"batch-demolish 586 620"}},
        {"two pairs exchanged",
         tools + "click @UICanvas/HUD/Bottom/BottomLine1/BatchButton/BatchMoveButton\nwait 10 frames\n"
                 "click @World/MapFatherNode/RealMap/-1+0\nwait 5 frames\nclick @World/MapFatherNode/RealMap/1+0\nwait 5 frames\n"
                 "click @UICanvas/WindowFatherNode/BatchMoveWindow/Bg/Buttons/ConfirmButton\nwait 5 frames\n"
                 "click @World/MapFatherNode/RealMap/-2+0\nwait 5 frames\nclick @World/MapFatherNode/RealMap/2+0\nwait 5 frames\n"
                 "click @UICanvas/WindowFatherNode/BatchMoveWindow/Bg/Buttons/ConfirmButton\nwait 20 frames\n",
         {"exchange 586 569 620 637"}},
        {"demolish-all with nothing ticked",
         tools + "click @UICanvas/HUD/Bottom/BottomLine1/BatchButton/AllDestoryButton\nwait 10 frames\n"
                 "click @UICanvas/WindowFatherNode/AllDestoryWindow/Bg/UnSelectAllButton\nwait 5 frames\n"
                 "click @UICanvas/WindowFatherNode/AllDestoryWindow/Bg/RedButton\nwait 10 frames\n" + confirm,
         {"demolish-all"}},
    };
    // What the town's opening journals of itself (its start, the marks its notices raise) comes first.
    const std::vector<std::string> opening = Play("");
    // This must stop the test, since front() of an empty list is undefined.
    ASSERT_FALSE(opening.empty());
    EXPECT_EQ(opening.front(), "pause");
    for (const Case& c : cases) {
        // The whole journal is compared, so a command too many fails a case just as a missing one
        // does.
        std::vector<std::string> expected = opening;
        expected.insert(expected.end(), c.journal.begin(), c.journal.end());
        EXPECT_EQ(Play(c.script), expected) << c.name;
    }
}

}  // namespace
}  // namespace veltrane::app
