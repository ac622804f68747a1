#include "run_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
