#include "run_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace veltrane::testing {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 16 hex digits after `key` in a text, or nothing.
std::string HashAfter(const std::string& text, const std::string& key) {
    const std::string::size_type at = text.rfind(key);
    return at == std::string::npos ? std::string() : text.substr(at + key.size(), 16);
}

// A script of `count` random inputs of a player who knows no rule: clicks anywhere (left, right,
// with Ctrl held), every key the game binds, the wheel, drags, moves, typed text and pauses. On a
// screen of the game's default size, so that the clicks land on the HUD and on whatever window
// the keys and the clicks before opened.
std::string StormScript(uint32_t seed, int count) {
    std::mt19937 random(seed);
    const auto below = [&random](uint32_t bound) { return random() % bound; };
    const auto point = [&] { return std::to_string(below(1280)) + " " + std::to_string(below(720)); };
    static constexpr const char* kKeys[] = {
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
        "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Escape", "Space",
        "Return", "Backspace", "Plus", "Minus", "Equals", "KeypadPlus", "KeypadMinus", "KeypadEnter", "Left",
        "Right", "Up", "Down", "Tab", "Delete"};
    static constexpr const char kTyped[] = "abcXYZ 12#%";
    std::string script = "wait 30 frames\n";
    for (int input = 0; input < count; ++input) {
        const uint32_t kind = below(100);
        if (kind < 45) {
            script += "click " + point() + "\n";
        } else if (kind < 52) {
            script += "click right " + point() + "\n";
        } else if (kind < 72) {
            script += std::string("key press ") + kKeys[below(std::size(kKeys))] + "\n";
        } else if (kind < 77) {
            const int turns[] = {-3, -2, -1, 1, 2, 3};
            script += "wheel " + std::to_string(turns[below(6)]) + "\n";
        } else if (kind < 82) {
            script += "drag " + point() + " " + point() + " " + std::to_string(1 + below(10)) + "\n";
        } else if (kind < 86) {
            script += "move " + point() + "\n";
        } else if (kind < 89) {
            std::string text;
            for (uint32_t letter = 0, letters = 1 + below(6); letter < letters; ++letter) text += kTyped[below(sizeof kTyped - 1)];
            script += "type \"" + text + "\"\n";
        } else if (kind < 92) {
            script += "key down LeftControl\nclick " + point() + "\nkey up LeftControl\n";
        } else {
            script += "wait " + std::to_string(1 + below(30)) + " frames\n";
        }
    }
    return script + "quit\n";
}

class InputStorm : public ::testing::TestWithParam<uint32_t> {};

// Whatever a player does over the HUD and the windows (a developer's included), every change of
// the city went through a command: the journal of the storm, played headless from the city as it
// opened, ends on the play hash of the run.
TEST_P(InputStorm, ItsJournalPlayedFromTheStartSaveEndsOnTheSameCity) {
    ScratchFolder folder;
    const std::string city = (folder / "city.sav").string();
    const std::string town = (folder / "town.sav").string();
    ASSERT_EQ(RunVeltrane("new-city --map System_Map1 --out " + city).exitCode, 0);
    std::ofstream(folder / "town.txt") << "day 0 city-hall 603\nday 0 build 569 WindPowerStation\nday 0 build 637 WaterPlant\n"
                                          "day 0 zone 669 LowRes\nday 0 zone 673 LowRes\nday 0 zone 466 LowCom\n"
                                          "day 0 zone 586 Man\nday 0 build 671 ResearchLab\n";
    ASSERT_EQ(RunVeltrane("simulate " + city + " --days 40 --commands " + (folder / "town.txt").string() + " --out " + town).exitCode, 0);
    std::ofstream(folder / "storm.txt") << StormScript(GetParam(), 3000);

    const std::string journal = (folder / "journal.txt").string();
    const ProcessResult run = RunVeltrane("--headless --dev-mode --open-city " + town + " --fixed-step 0.016666666666666666" +
                                          " --data-dir " + (folder / "data").string() + " --script " +
                                          (folder / "storm.txt").string() + " --journal " + journal + " --dump-tree " +
                                          (folder / "tree.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ProcessResult replay = RunVeltrane("simulate " + journal + ".start.gz --settings " + journal + ".settings --commands " + journal);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const std::string played = HashAfter(replay.out, "\"playHash\":\"");
    ASSERT_EQ(played.size(), 16u) << replay.out;
    EXPECT_EQ(HashAfter(ReadText(folder / "tree.json"), "\"playHash\": \""), played) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(FiveSeeds, InputStorm, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace veltrane::testing
