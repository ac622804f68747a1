/*
 * Runs the built program to write new cities into a folder beside it and checks what its info
 * command says of them. One test reads a good save twice, as the JSON that info prints and decoded
 * in this process. The other gives info damaged contents and expects a failure told in one line.
 */
#include "run_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/file_io.h"
#include "state/save_codec.h"

namespace {

namespace fs = std::filesystem;

using CommandRun = veltrane::testing::ProcessResult;

fs::path Scratch(const std::string& name) {
    // Beside the executable, in the build folder.
    fs::path dir = fs::path(VELTRANE_EXECUTABLE).parent_path() / "test-scratch" / "app";
    fs::create_directories(dir);
    return dir / name;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

CommandRun Veltrane(const std::string& arguments) { return veltrane::testing::RunVeltrane(arguments); }

TEST(NewCityAndInfo, ANewCityDescribesItself) {
    const fs::path save = Scratch("size0.sav");
    // The scratch folder outlives a run, and a save left from an earlier one could hide that
    // nothing was written.
    fs::remove(save);
    CommandRun written = Veltrane("new-city --size 0 --out " + save.string());
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_FALSE(fs::exists(save.string() + ".tmp"));

    CommandRun info = Veltrane("info " + save.string());
    ASSERT_EQ(info.exitCode, 0) << info.err;
    nlohmann::json json = nlohmann::json::parse(info.out);
    EXPECT_EQ(json["kind"], "save");
    EXPECT_EQ(json["tiles"], 715);
    EXPECT_EQ(json["mapSize"], 0);
    EXPECT_EQ(json["money"], 2000000.0);
    EXPECT_EQ(json["date"], 0.0);
    EXPECT_EQ(json["population"], 0.0);
    EXPECT_EQ(json["blockTypes"]["none"], 715);

    veltrane::game::FileBytes file = veltrane::game::ReadWholeFile(save.string(), 1 << 26);
    auto city = veltrane::state::DecodeSave(file.data.view());
    ASSERT_TRUE(city) << city.error;
    // Columns -27 to 27 and rows -6 to 6 make 55 * 13 = 715 tiles, and the last id is 714, one
    // below that count.
    const auto& tiles = *city.record->mapData->TileDataList;
    EXPECT_EQ(tiles.front()->CorX, -27);
    EXPECT_EQ(tiles.front()->CorY, -6);
    EXPECT_EQ(tiles.back()->ID, 714);
    EXPECT_EQ(tiles.back()->CorX, 27);
    EXPECT_EQ(tiles.back()->CorY, 6);
}

TEST(NewCityAndInfo, AnUnreadableFileGivesOneLineAndExitTwo) {
    const fs::path save = Scratch("size1.sav");
    ASSERT_EQ(Veltrane("new-city --size 1 --out " + save.string()).exitCode, 0);
    const std::string bytes = Slurp(save);
    struct Case {
        const char* name;
        std::string content;
    };
    // A third of a real save still begins as a save does, so its damage lies in the missing rest.
    const Case cases[] = {{"truncated", bytes.substr(0, bytes.size() / 3)},
                          {"text", "not a save at all\n"},
                          {"empty", ""}};
    for (const Case& c : cases) {
        const fs::path damaged = Scratch(std::string(c.name) + ".sav");
        std::ofstream(damaged, std::ios::binary) << c.content;
        CommandRun info = Veltrane("info " + damaged.string());
        EXPECT_EQ(info.exitCode, 2) << c.name;
        EXPECT_TRUE(info.out.empty()) << c.name;
        // Counting line ends also requires that the one line is ended.
        EXPECT_EQ(std::count(info.err.begin(), info.err.end(), '\n'), 1) << c.name << ": " << info.err;
    }
}

}  // namespace
