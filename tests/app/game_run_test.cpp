/*
 * Runs the game's executable as a child process and judges it by what it leaves behind: exit code,
 * stderr, screenshots and the dumped object tree. The fixture gives each test a scratch folder to
 * run in, so the relative names in arguments and scripts land where its helpers write and read. A
 * test usually writes its script first, starts the game through Veltrane, and checks the exit code
 * before it opens any output. The windowed tests go the same way through xvfb-run and are skipped
 * where that is not installed.
 */
#include "engine/files.h"
#include "engine/png.h"

#include "run_process.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace veltrane::app {
namespace {

using ::testing::HasSubstr;
using veltrane::testing::Lines;
using veltrane::testing::ProcessResult;
using veltrane::testing::RunProcess;
using veltrane::testing::ScratchFolder;

// The maintainers' scene of src/app/click_test_scene.cpp: one clickable "Target" that records each
// click as a child object "Click N".
constexpr const char* kClickScene = "ClickTest";

class GameRun : public ::testing::Test {
protected:
    // Runs the game with the given arguments, directly or through `wrapper`. The list is taken by
    // value because the executable, and then the wrapper's own words, are put in front of it.
    ProcessResult Veltrane(std::vector<std::string> arguments, const std::string& wrapper = {}) {
        arguments.insert(arguments.begin(), VELTRANE_EXECUTABLE);
        if (!wrapper.empty()) {
            // Windowed tests run side by side: each looks for a free display from its own start,
            // as two that both begin at xvfb-run's default may pick the same one.
            std::string firstDisplay = std::to_string(100 + ::getpid() % 5000);
            // Inserted after the executable, so the wrapper comes first and starts the game as its
            // command. The search for a display begins between 100 and 5099: process 12345 gives
            // 100 + 2345 = 2445, and -a moves on from there if that number is taken. The virtual
            // screen is larger than the 1280 by 720 picture the tests expect.
            arguments.insert(arguments.begin(),
                             {wrapper, "-a", "-n", firstDisplay, "-s", "-screen 0 1600x900x24"});
        }
        // Nothing of a test run may land in the real home folder.
        return RunProcess(arguments, folder_.Path(), {{"XDG_DATA_HOME", (folder_ / "xdg").string()}});
    }
    // Only names the folder and does not create it, so a test can tell from its existence whether
    // the game got as far as making it.
    std::string DataDir() const { return (folder_ / "data").string(); }
    // Returns nothing because ASSERT_EQ can only leave a void function. An empty result from the
    // write means success.
    void WriteScript(const std::string& name, const std::string& text) {
        ASSERT_EQ(engine::WriteFileAtomically(folder_ / name, text), std::nullopt);
    }
    // A file that cannot be read gives an empty result, not a test failure, so callers assert
    // has_value() before they look at the picture.
    std::optional<engine::Image> ReadPng(const std::string& name) const {
        auto bytes = engine::ReadFileBytes(folder_ / name);
        return bytes ? engine::LoadPng(*bytes) : std::nullopt;
    }

    // Made anew for each test, as the fixture is, so no test sees another's files.
    ScratchFolder folder_;
};

// Looks for an exact "name" at any depth, whatever key or list the object sits under, so "Click 1"
// is not found in "Click 10". A null or discarded tree holds no names and gives false.
bool HoldsObjectNamed(const nlohmann::json& node, const std::string& name) {
    if (node.is_object()) {
        auto it = node.find("name");
        if (it != node.end() && *it == name) return true;
    }
    // Structured means object or array; iterating over an object yields its values, so both kinds
    // are walked alike.
    if (node.is_structured()) {
        for (const auto& child : node) {
            if (HoldsObjectNamed(child, name)) return true;
        }
    }
    return false;
}

// A missing file gives null and malformed text a discarded value; neither throws, and the name
// checks that follow then fail with the tree printed.
nlohmann::json ReadTree(const std::filesystem::path& file) {
    auto text = engine::ReadFileText(file);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

// Without a display a window would run where nobody sees it, for ever: the game says so in one
// line and ends, whether no display is named or SDL is left with a driver that shows nothing.
TEST_F(GameRun, AWindowWithoutADisplayEndsAtOnceWithOneLine) {
    for (const std::string driver : {"", "offscreen", "dummy"}) {
        // Calls RunProcess itself because Veltrane has no way to pass these extra variables. No
        // --frames is given, so the run has no frame limit to end it if the display check lets it
        // through.
        const ProcessResult result =
            RunProcess({VELTRANE_EXECUTABLE, "--data-dir", DataDir()}, folder_.Path(),
                       {{"XDG_DATA_HOME", (folder_ / "xdg").string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                        {"SDL_VIDEODRIVER", driver}});
        EXPECT_NE(result.exitCode, 0) << driver;
        ASSERT_EQ(Lines(result.err).size(), 1u) << driver << ": " << result.err;
        EXPECT_THAT(result.err, HasSubstr("found no display")) << driver;
        EXPECT_THAT(result.err, HasSubstr("--headless")) << driver;
    }
}

TEST_F(GameRun, HeadlessRunOfSixHundredFixedFramesEndsWell) {
    // 600 steps of 0.0166667 s make about ten seconds of game time.
    auto result = Veltrane({"--headless", "--frames", "600", "--fixed-step", "0.0166667", "--data-dir", DataDir()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "data"));
}

TEST_F(GameRun, HeadlessScreenshotHasTheScreenSize) {
    // No size is asked for, so this pins the default; the windowed screenshot test expects the
    // same size.
    auto result = Veltrane({"--headless", "--frames", "3", "--screenshot", "x.png", "--data-dir", DataDir()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto shot = ReadPng("x.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 720);
}

TEST_F(GameRun, MistakesGiveOneLineAndWriteNothing) {
    // The misspelt step stands on the second line, which is where "typo.txt:2" in the table comes
    // from.
    WriteScript("typo.txt", "wait 1 frames\nclik 3 4\n");
    WriteScript("shot-fifo.txt", "wait 1 frames\nscreenshot fifo\n");
    // A script is text a person wrote; this much is refused before it is taken in.
    WriteScript("huge.txt", std::string((std::size_t{4} << 20) + 1, '\n'));
    // Opening a FIFO waits for a process at its other end, and here there is none, so the game has
    // to find out what the file is before it opens it.
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(folder_ / "a-folder");
    ASSERT_EQ(engine::WriteFileAtomically(folder_ / "a-file", std::string_view("x")), std::nullopt);
    std::filesystem::create_directories(folder_ / "a-folder");
    ASSERT_EQ(::mkfifo((folder_ / "a-fifo").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string data = DataDir();
    // Each case pairs the arguments with a part of the one line they must produce. For the size
    // limit, huge.txt holds 4 x 1048576 + 1 = 4194305 bytes, one more than 4 MiB.
    const Case cases[] = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "many"}, "--frames"},
        {{"--fixed-step", "-1"}, "--fixed-step"},
        {{"--no-such-option"}, "no-such-option"},
        {{"--script", "missing.txt"}, "missing.txt"},
        {{"--script", "typo.txt"}, "typo.txt:2: unknown step 'clik'"},
        {{"--screenshot", "no-folder/x.png"}, "no-folder"},
        {{"--dump-tree", "no-folder/tree.json"}, "no-folder"},
        {{"--screenshot", ""}, "--screenshot: no file name given"},
        {{"--screenshot", "fifo"}, "--screenshot: fifo is not a regular file (a FIFO)"},
        {{"--dump-tree", "/dev/null"}, "--dump-tree: /dev/null is not a regular file (a character device)"},
        {{"--dump-tree", "a-folder"}, "(a folder)"},
        {{"--script", "fifo"}, "(a FIFO)"},
        {{"--script", "shot-fifo.txt"}, "shot-fifo.txt:2: screenshot: fifo is not a regular file (a FIFO)"},
        {{"--script", "huge.txt"}, "is larger than 4 MiB"},
        {{"--first-scene", "Nowhere"}, "Nowhere"},
        {{"--journal", "a-folder"}, "a-folder is a folder"},
        {{"--journal", "a-fifo"}, "a-fifo is not a plain file"},
        {{"--journal", "no-folder/journal.txt"}, "no folder no-folder"},
    };
    for (const auto& c : cases) {
        // The --frames 2 keeps a run short should a mistake be let through. All cases share one
        // scratch folder, so a file wrongly written by one case also fails the cases after it.
        std::vector<std::string> arguments = {"--headless", "--frames", "2", "--data-dir", data};
        // Every output is asked for, so that any of them written too early shows.
        for (std::string output : {"--screenshot", "--dump-tree"}) {
            // An output the case sets itself is not added a second time: {"--screenshot", "fifo"}
            // only gains --dump-tree tree.json, so the name under test is the only one given for
            // that option.
            if (std::find(c.arguments.begin(), c.arguments.end(), output) == c.arguments.end()) {
                arguments.insert(arguments.end(), {output, output == "--screenshot" ? "x.png" : "tree.json"});
            }
        }
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        auto result = Veltrane(arguments);
        EXPECT_NE(result.exitCode, 0) << c.message;
        // Asserted, not expected, so a run that prints more or less than one line ends the whole
        // table with its stderr shown.
        ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
        EXPECT_THAT(result.err, HasSubstr(c.message));
        // Not even the data folder may appear, so the refusal has to come before the game creates
        // it.
        EXPECT_FALSE(std::filesystem::exists(folder_ / "data")) << c.message;
        EXPECT_FALSE(std::filesystem::exists(folder_ / "x.png")) << c.message;
        EXPECT_FALSE(std::filesystem::exists(folder_ / "tree.json")) << c.message;
    }
}

TEST_F(GameRun, UnwritableDataFolderIsRefused) {
    ASSERT_EQ(engine::WriteFileAtomically(folder_ / "a-file", std::string_view("x")), std::nullopt);
    // A folder cannot be made below a plain file, whoever runs the test; taking away write
    // permission would not stop root.
    auto result = Veltrane({"--headless", "--frames", "2", "--data-dir", (folder_ / "a-file" / "data").string(),
                            "--screenshot", "x.png"});
    EXPECT_NE(result.exitCode, 0);
    ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_THAT(result.err, HasSubstr("data folder"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "x.png"));
}

TEST_F(GameRun, ScriptedClickReachesTheObjectAndShowsInTheTree) {
    WriteScript("click.txt", "wait 2 frames\nclick @Target\nwait 1 frames\nquit\n");
    // The script's quit ends the run after a few frames; --frames 100 is only the upper limit.
    auto result = Veltrane({"--headless", "--first-scene", kClickScene, "--script", "click.txt", "--frames", "100",
                            "--data-dir", DataDir(), "--dump-tree", "tree.json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto tree = ReadTree(folder_ / "tree.json");
    EXPECT_TRUE(HoldsObjectNamed(tree, "Target")) << tree.dump(1);
    EXPECT_TRUE(HoldsObjectNamed(tree, "Click 1")) << tree.dump(1);
    // One scripted click must be recorded once, so a press handled twice would show here.
    EXPECT_FALSE(HoldsObjectNamed(tree, "Click 2")) << tree.dump(1);
}

// A script's numbers are the file's, not a pointer's: points and wheel turns far beyond any screen
// (and beyond what an integer of tile arithmetic holds) reach the map and leave it unharmed.
TEST_F(GameRun, ScriptPointsFarOffScreenReachTheMapUnharmed) {
    ASSERT_EQ(Veltrane({"new-city", "--size", "2", "--out", "city.gz"}).exitCode, 0);
    // 1e12 is far beyond a 32-bit integer (about 2.1e9) and 1e300 beyond a 64-bit one as well,
    // with both signs on both axes. Clicks, a drag, the wheel and a plain move each carry such
    // values.
    WriteScript("far.txt",
                "wait 70 frames\n"
                "click 640 1e12\nwait 1 frames\n"
                "click -1e12 360\nwait 1 frames\n"
                "click 1e300 -1e300\nwait 1 frames\n"
                "click right -1e12 -1e12\nwait 1 frames\n"
                "drag 640 360 1e12 -1e12 3\n"
                "wheel 1e12\nwheel -1e12\n"
                "move 1e12 1e12\nwait 2 frames\nquit\n");
    auto result = Veltrane({"--headless", "--open-city", "city.gz", "--fixed-step", "0.0166667", "--script", "far.txt",
                            "--frames", "400", "--data-dir", DataDir()});
    // The exit code is the whole check: a crash or a refused step would make it non-zero.
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(GameRun, ScriptNamingAMissingObjectStopsWithItsLine) {
    WriteScript("click.txt", "wait 1 frames\n\nclick @Nothing/Here\n");
    auto result = Veltrane({"--headless", "--first-scene", kClickScene, "--script", "click.txt", "--frames", "100",
                            "--data-dir", DataDir(), "--dump-tree", "tree.json"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(result.err, HasSubstr("click.txt:3: no object 'Nothing/Here'"));
    // A run stopped by its script must not leave a dump that could be taken for that of a finished
    // one.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tree.json"));
}

// The window tests need an X server; CI installs xvfb-run.
bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

TEST_F(GameRun, WindowUnderXvfbTakesAScreenshotOfItsSize) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    auto result = Veltrane({"--frames", "60", "--screenshot", "out.png", "--data-dir", DataDir()}, "xvfb-run");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto shot = ReadPng("out.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 720);
}

TEST_F(GameRun, WindowedScriptedClickReachesTheObjectAndLooksLikeHeadless) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    WriteScript("click.txt", "wait 2 frames\nclick @Target\nwait 1 frames\nscreenshot shot.png\nquit\n");
    // Runs in real time, without --fixed-step; the script counts in frames, so the click still
    // falls on the same frame as in the headless run below.
    auto windowed = Veltrane({"--first-scene", kClickScene, "--script", "click.txt", "--frames", "100",
                              "--data-dir", DataDir(), "--dump-tree", "tree.json"},
                             "xvfb-run");
    ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
    auto tree = ReadTree(folder_ / "tree.json");
    EXPECT_TRUE(HoldsObjectNamed(tree, "Click 1")) << tree.dump(1);
    auto windowShot = ReadPng("shot.png");
    ASSERT_TRUE(windowShot.has_value());

    // Both runs write shot.png. Without the removal, a headless run that wrote nothing would be
    // compared with the window's own picture and pass.
    std::filesystem::remove(folder_ / "shot.png");
    auto headless = Veltrane({"--headless", "--first-scene", kClickScene, "--script", "click.txt", "--frames", "100",
                              "--fixed-step", "0.0166667", "--data-dir", DataDir()});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    auto headlessShot = ReadPng("shot.png");
    ASSERT_TRUE(headlessShot.has_value());
    // The loop below uses one index for both pixel lists, so equal sizes are needed before it
    // starts.
    ASSERT_EQ(windowShot->width, headlessShot->width);
    ASSERT_EQ(windowShot->height, headlessShot->height);
    // Renderers may round edges and colours differently, but not much of the picture.
    std::size_t different = 0;
    // Compares the three lower bytes of each packed pixel and leaves out the top one. A difference
    // of 8 is still accepted, so 200 against 208 passes and 200 against 209 counts. The break
    // counts a pixel once, however many of its bytes differ.
    for (std::size_t i = 0; i < windowShot->pixels.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            int a = int((windowShot->pixels[i] >> shift) & 0xFF);
            int b = int((headlessShot->pixels[i] >> shift) & 0xFF);
            if (std::abs(a - b) > 8) {
                ++different;
                break;
            }
        }
    }
    // Fewer than one pixel in 200 may differ: a 1280 by 720 picture has 921600 pixels, so the
    // count must stay below 4608.
    EXPECT_LT(different, windowShot->pixels.size() / 200) << different << " pixels differ";
}

}  // namespace
}  // namespace veltrane::app
