/*
 * Starts the game as a child process, lets it reach its title screen and checks the dumped object
 * tree and the text on stderr. Each test makes its own scratch folder, has StartToTheCover write a
 * script, run the game and parse the dump, then picks objects out of the tree with NodeAt. The
 * pointers it gets lead into the test's own tree, which has to outlive them.
 */
#include "engine/files.h"
#include "run_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace veltrane {
namespace {

namespace run = veltrane::testing;

// Searches depth first, the node itself before what lies below it, and returns the first match in
// place, or null when no node has that path.
const nlohmann::json* NodeAt(const nlohmann::json& node, const std::string& path) {
    if (node.contains("path") && node["path"] == path) return &node;
    // The root lists scenes, a scene lists objects and an object lists children, so one recursion
    // over all three names serves every level.
    for (const char* list : {"scenes", "objects", "children"}) {
        if (!node.contains(list)) continue;
        for (const auto& child : node[list]) {
            if (const nlohmann::json* found = NodeAt(child, path)) return found;
        }
    }
    return nullptr;
}

// A player's start up to the title screen, headless, with `extra` options; the tree at its end.
run::ProcessResult StartToTheCover(const run::ScratchFolder& folder, const std::vector<std::string>& extra,
                                   nlohmann::json& tree, const std::string& steps = "") {
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // game starts. `steps` must end in a newline, or "quit" would run into its last step.
    std::ofstream(folder / "script.txt") << "wait 1 s\n" << steps << "quit\n";
    std::vector<std::string> arguments{VELTRANE_EXECUTABLE, "--headless", "--fixed-step", "0.0166667", "--data-dir",
                                       (folder / "data").string(), "--script", (folder / "script.txt").string(),
                                       "--dump-tree", (folder / "tree.json").string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const run::ProcessResult result = run::RunProcess(arguments, folder.Path());
    // With exceptions off, a missing or broken dump gives a discarded value, in which NodeAt finds
    // nothing.
    tree = nlohmann::json::parse(engine::ReadFileText(folder / "tree.json").value_or(""), nullptr, false);
    return result;
}

TEST(CoverStart, EveryLanguageShowsItsLogoAndAPlayersStartSaysNothingOnStderr) {
    for (const std::string language : {"SC", "TC", "EN", "DE", "JP"}) {
        SCOPED_TRACE(language);
        const run::ScratchFolder folder;
        nlohmann::json tree;
        const run::ProcessResult result = StartToTheCover(folder, {"--lang", language}, tree);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const nlohmann::json* logo = NodeAt(tree, "UICanvas/Logo");
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->value("image", ""), "Cover/Logo" + language);
        const nlohmann::json* title = NodeAt(tree, "UICanvas/Logo/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE((*title)["active"].get<bool>()) << "the picture stands in for the plain title";
        // The version notes' button waits for the notes' window among the scene's windows.
        const nlohmann::json* notes = NodeAt(tree, "UICanvas/Different");
        ASSERT_NE(notes, nullptr);
        // A missing "activeSelf" counts as true. The quotes in the search keep longer names that
        // merely contain DifferentWindow from matching.
        EXPECT_EQ(notes->value("activeSelf", true), tree.dump().find("\"DifferentWindow\"") != std::string::npos);
    }
}

// The notes' button in the corner goes while a window stands over the title, whose shade it
// showed through beside the window, and comes back when the window closes.
TEST(CoverStart, TheVersionNotesButtonLeavesTheScreenToAnOpenWindow) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed again" : "open");
        const run::ScratchFolder folder;
        nlohmann::json tree;
        const std::string steps = std::string("click @UICanvas/ButtonList/LoadGame\nwait 10 frames\n") +
                                  (closed ? "key press Escape\nwait 10 frames\n" : "");
        const run::ProcessResult result = StartToTheCover(folder, {"--lang", "EN"}, tree, steps);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const nlohmann::json* window = NodeAt(tree, "UICanvas/WindowFatherNode/SaveAndLoadWindow");
        ASSERT_NE(window, nullptr);
        // Without this check the button's state below would prove nothing, as the click or the
        // Escape might not have reached the window.
        ASSERT_EQ((*window)["active"].get<bool>(), !closed);
        const nlohmann::json* notes = NodeAt(tree, "UICanvas/Different");
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->value("activeSelf", true), closed);
    }
}

TEST(CoverStart, TheDeveloperTraceIsOnStderrOnlyWhenAsked) {
    const run::ScratchFolder folder;
    nlohmann::json tree;
    const run::ProcessResult result = StartToTheCover(folder, {"--trace-log"}, tree);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = run::Lines(result.err);
    // Compares whole lines, so the text inside a longer line does not count.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "windowList清除"), lines.end()) << result.err;
}

}  // namespace
}  // namespace veltrane
