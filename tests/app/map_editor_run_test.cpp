/*
 * Plays the map editor headless through input scripts, then judges the run by what it leaves
 * behind: the map file, its screenshot, the error stream and the dumped scene tree. One test makes
 * a map and starts a city on it; the other fills every map number beforehand and expects a
 * refusal. Both give the game a data folder inside a scratch folder of their own. The tree is
 * searched by node path for single objects and walked whole for texts.
 */
#include "engine/files.h"
#include "engine/png.h"
#include "map/map_file.h"
#include "map/map_file_check.h"

#include "run_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace veltrane::app {
namespace {

using veltrane::testing::ProcessResult;
using veltrane::testing::RunProcess;
using veltrane::testing::ScratchFolder;

// An unreadable script file gives an empty text here, not an error.
std::string Script(const ScratchFolder& folder) {
    const auto bytes =
        engine::ReadFileBytes(std::filesystem::path(VELTRANE_TEST_SOURCE_DIR) / "tests/app/scripts/map_editor.txt");
    std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    const std::string shots = folder.Path().string();
    // The search resumes behind the inserted path, so a folder whose own path contains SHOTS is
    // not replaced again without end.
    for (size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS", at + shots.size())) {
        text.replace(at, 5, shots);
    }
    return text;
}

// Searches depth first and returns the first node with this path, or null. The pointer leads into
// the tree passed in, so that tree must outlive it and must not be a temporary.
const nlohmann::json* NodeAt(const nlohmann::json& node, const std::string& path) {
    if (node.value("path", "") == path) return &node;
    for (const char* list : {"scenes", "objects", "children"}) {
        if (!node.contains(list)) continue;
        for (const auto& child : node[list]) {
            if (const nlohmann::json* found = NodeAt(child, path)) return found;
        }
    }
    return nullptr;
}

ProcessResult Play(const ScratchFolder& folder) {
    // The unnamed stream is closed at the end of this statement, so the script is completely on
    // disk before the game starts.
    std::ofstream(folder / "script.txt") << Script(folder);
    return RunProcess({VELTRANE_EXECUTABLE, "--headless", "--fixed-step", "0.0166667", "--data-dir",
                       (folder / "data").string(), "--script", (folder / "script.txt").string(), "--dump-tree",
                       (folder / "tree.json").string(), "--trace-scenes"},
                      folder.Path());
}

// A player's way from the title through the editor to a city on the map just made.
TEST(MapEditorRun, ANewMapWithOnePlainTileIsSavedListedAndPlayable) {
    const ScratchFolder folder;
    const ProcessResult result = Play(folder);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("scene MapEditScene"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("city built: map Player_Map1"), std::string::npos) << result.err;

    const std::filesystem::path maps = folder / "data" / "PlayerMapData";
    const auto bytes = engine::ReadFileBytes(maps / "Player_Map1.bytes");
    ASSERT_TRUE(bytes);
    const map::MapFileDecoding decoded = map::DecodeMapFile(*bytes);
    ASSERT_TRUE(decoded.map) << decoded.error;
    // An empty string means the check found nothing to object to.
    EXPECT_EQ(map::CheckMapFile(*decoded.map), "");
    std::map<std::string, int> terrains;
    for (const map::MapFileTile& tile : decoded.map->tiles) ++terrains[tile.terrainType];
    // One Plain tile, six Seaside and the rest Sea: 1 + 6 + 1200 = 1207. Comparing whole maps also
    // rules out a fourth terrain.
    EXPECT_EQ(terrains, (std::map<std::string, int>{{"Plain", 1}, {"Sea", 1200}, {"Seaside", 6}}));
    EXPECT_EQ(decoded.map->tiles.size(), 1207u);
    EXPECT_EQ(map::StoredCounts(*decoded.map), map::RecountMapFile(*decoded.map));

    const auto png = engine::ReadFileBytes(maps / "Screenshot_Player_Map1.png");
    ASSERT_TRUE(png);
    const std::optional<engine::Image> shot = engine::LoadPng(*png);
    ASSERT_TRUE(shot);
    // 58:34, to the nearest pixel.
    EXPECT_LE(std::abs(shot->width * 34 - shot->height * 58), 58) << shot->width << "x" << shot->height;

    const nlohmann::json tree = nlohmann::json::parse(engine::ReadFileText(folder / "tree.json").value_or(""), nullptr, false);
    const nlohmann::json* hall = NodeAt(tree, "World/MapFatherNode/RealMap/0+0");
    // Stops the test here when the node is absent, since the next line dereferences the pointer.
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ((*hall)["parts"].value("Building", ""), "Building/Gov0");
}

// Every text the tree shows.
void Texts(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.contains("text") && node["text"].is_string()) out.push_back(node["text"]);
    for (const char* list : {"scenes", "objects", "children"}) {
        if (!node.contains(list)) continue;
        // All levels append to the same list, each node before its children.
        for (const auto& child : node[list]) Texts(child, out);
    }
}

TEST(MapEditorRun, WithEveryMapNumberTakenTheEditorSaysSoKeepsTheMapOpenAndWritesNothing) {
    const ScratchFolder folder;
    const std::filesystem::path maps = folder / "data" / "PlayerMapData";
    std::filesystem::create_directories(maps);
    // Opening a stream for writing creates the file even though nothing is written, so all 9,999
    // are empty. That is what the size check at the end relies on.
    for (int n = 1; n <= 9999; ++n) std::ofstream(maps / ("Player_Map" + std::to_string(n) + ".bytes"));
    // The start reads (and skips) the 9,999 files one a frame.
    std::ofstream(folder / "script.txt") << "wait 10100 frames\n"
                                            "click @UICanvas/ButtonList/MapEdit\n"
                                            "wait 20 frames\n"
                                            "click @UICanvas/WindowFatherNode/MapSizeWindow/Bg/ButtonGroup/Mid/Button\n"
                                            "wait 30 frames\n"
                                            "click \"@UICanvas/WindowFatherNode/MapEditWindow/Main/Left/Scroll View/Viewport/Content/Plain/Image\"\n"
                                            "click @World/MapFatherNode/RealMap/0+0\n"
                                            "click @UICanvas/WindowFatherNode/MapEditWindow/Main/Buttons/FinishButton\n"
                                            "wait 30 frames\n"
                                            "quit\n";
    // The language is fixed because the message is looked up below by its Chinese wording.
    const ProcessResult result =
        RunProcess({VELTRANE_EXECUTABLE, "--headless", "--fixed-step", "0.0166667", "--lang", "SC", "--data-dir",
                    (folder / "data").string(), "--script", (folder / "script.txt").string(), "--dump-tree",
                    (folder / "tree.json").string()},
                   folder.Path());
    // Shows only the last 2000 characters of a long error stream: with 5000 characters it starts
    // at 3000, with 2000 or fewer at 0.
    ASSERT_EQ(result.exitCode, 0) << result.err.substr(result.err.size() > 2000 ? result.err.size() - 2000 : 0);
    const nlohmann::json tree = nlohmann::json::parse(engine::ReadFileText(folder / "tree.json").value_or(""), nullptr, false);
    const nlohmann::json* window = NodeAt(tree, "UICanvas/WindowFatherNode/MapEditWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE((*window)["active"].get<bool>());
    std::vector<std::string> texts;
    Texts(tree, texts);
    // Matches a node's entire text, so a longer text containing this message would not count.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "没有可用的地图编号（1至9999均已占用），地图未保存"), texts.end());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(maps)) {
        ++files;
        // A size of zero shows that no existing map was overwritten; the count of 9999 below shows
        // that no file was added, a screenshot included.
        EXPECT_EQ(std::filesystem::file_size(entry.path()), 0u) << entry.path();
    }
    EXPECT_EQ(files, 9999);
}

}  // namespace
}  // namespace veltrane::app
