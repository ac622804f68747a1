/*
 * Checks what the info command prints for range tables: a summary, one ring of one tile, and two
 * refusals. Intact tables are read straight from the assets folder; the damaged one is a shortened
 * copy in a temporary folder, so the assets are never changed.
 */
#include "run_process.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using Outcome = veltrane::testing::ProcessResult;

// A folder of this test process's own, removed when the process ends.
struct ScratchFolder {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path path = fs::temp_directory_path() / ("veltrane-info-ranges-" + std::to_string(getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder() {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& Scratch() {
    // Created at the first call and destroyed at normal process exit, so tests that need no folder
    // create none.
    static const ScratchFolder folder;
    return folder.path;
}

Outcome Info(const std::string& arguments) { return veltrane::testing::RunVeltrane("info " + arguments); }

fs::path Table(int size) {
    return veltrane::testing::AssetsDir() / "TilesLinkMapData" / ("Size" + std::to_string(size) + "Data");
}

TEST(InfoRanges, DescribesARangeTable) {
    const Outcome run = Info(Table(3).string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["kind"], "ranges");
    EXPECT_EQ(json["size"], 3);
    EXPECT_EQ(json["tiles"], 1701);
    EXPECT_EQ(json["records"], nlohmann::json::array({1701, 1701, 1701, 1701, 1701}));
}

TEST(InfoRanges, ListsOneRingInStoredOrder) {
    const Outcome run = Info(Table(2).string() + " --tile 603 --ring 1");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // JSON arrays compare in order: 603 must come first although 569 is smaller, so sorted output
    // would fail.
    EXPECT_EQ(nlohmann::json::parse(run.out)["ids"], nlohmann::json::array({603, 569, 586, 587, 620, 621, 637}));
}

TEST(InfoRanges, ADamagedTableIsOneLineAndExitTwo) {
    // The copy keeps the name Size2Data, which marks it as a range table of size 2 even when its
    // content is cut short.
    const fs::path cut = Scratch() / "Size2Data";
    fs::copy_file(Table(2), cut, fs::copy_options::overwrite_existing);
    fs::resize_file(cut, 1000);
    const Outcome run = Info(cut.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("damaged range table file: size 2: the table ends inside section 1"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST(InfoRanges, ATileOffTheMapIsRefused) {
    // A map of size 2 has 1207 tiles numbered from 0, so 1207 is the first number past the end.
    const Outcome run = Info(Table(2).string() + " --tile 1207 --ring 1");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("tile 1207 is not on a map of size 2"), std::string::npos) << run.err;
}

}  // namespace
