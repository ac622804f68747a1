#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace veltrane::startup {
namespace {

// These tests run by hand, with no assets folder to be found: one line says so, every test is
// skipped and nothing crashes (the game-scene tests went on after a build that failed).
TEST(AssetsFolderCheck, WithoutTheAssetsFolderTheRunSaysSoInOneLineAndSkipsEveryTest) {
    const testing::ScratchFolder folder;
    const std::filesystem::path missing = folder / "no-assets";
    const std::string self = "/proc/" + std::to_string(::getpid()) + "/exe";
    const std::string command =
        "VELTRANE_ASSETS=" + missing.string() + " " + self + " --gtest_filter='ConstructionInGameScene.*' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> chunk;
    for (std::size_t read; (read = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) {
        output.append(chunk.data(), read);
    }
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    const std::string line = "no assets folder at " + missing.string() +
                             ": run the tests through ctest, or set VELTRANE_ASSETS to the build's assets folder";
    const std::size_t at = output.find(line);
    ASSERT_NE(at, std::string::npos) << output;
    EXPECT_EQ(output.find(line, at + 1), std::string::npos) << output;
    // The one failure is the check's: every test is skipped, none fails on its own or passes.
    const std::size_t failure = output.find("Failure");
    EXPECT_EQ(output.find("Failure", failure + 1), std::string::npos) << output;
    EXPECT_EQ(output.find("[       OK ]"), std::string::npos) << output;
    EXPECT_NE(output.find("[  SKIPPED ] ConstructionInGameScene."), std::string::npos) << output;
}

}  // namespace
}  // namespace veltrane::startup
