/*
 * Plays the whole game from outside: each test writes an input script, runs the executable on a
 * data folder in a scratch folder, and judges the run by what it leaves behind. That evidence is
 * the trace lines on the error stream, the screenshots, the dumped object tree and the files in
 * the data folder. State passes between runs only through that data folder, so a test that plays
 * twice in one folder checks what the game remembers, and one that needs a first run takes a new
 * folder. The exit code is checked before the other results, because they mean little after a
 * failed run.
 */
#include "run_process.h"
#include "engine/files.h"
#include "game/game_context.h"
#include "localisation/language_data.h"
#include "support/scratch_folder.h"
#include "support/parts_under_test.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <string>
#include <vector>

namespace veltrane::testing {
namespace {

namespace fs = std::filesystem;

// Creates the folders above the file first, since an ofstream does not; this also lets a test
// plant files in a data folder the game has not made yet. An existing file is replaced.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A headless run of the game with a script, its scene trace and its input trace.
ProcessResult Play(const ScratchFolder& folder, const std::string& script, const std::string& extra = "") {
    // The script is written anew for each run, while the data folder beside it is kept, so a
    // second Play in the same folder continues from what the first one saved.
    WriteText(folder / "script.txt", script);
    // The fixed step is a sixtieth of a second, which makes the script's waits independent of the
    // speed of the machine. The arguments are split at blanks, so the scratch folder's path must
    // hold none.
    return RunVeltrane("--headless --fixed-step 0.0166667 --trace-scenes --data-dir " + (folder / "data").string() +
                       " --script " + (folder / "script.txt").string() + " " + extra);
}

// Keeps order and repeats, so comparing the result with a list checks the sequence of events and
// how often each occurred.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> kept;
    for (const std::string& line : Lines(text)) {
        // rfind from position 0 can match only at the very start, which makes it a prefix test
        // that does not search the rest of the line.
        if (line.rfind(start, 0) == 0) kept.push_back(line);
    }
    return kept;
}

// Looks only at the signature, not at the picture. Bytes 1 to 3 of a PNG are its letters; byte 0
// is not a letter and is skipped. A missing file, or one shorter than 8 bytes, fails the read and
// gives false.
bool IsPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic + 1, 3) == "PNG";
}

// Makes the saves one run at a time, and the tests rely on them being named Save1, Save2 and so on
// in that order. It returns void because ASSERT_EQ can be used only in a function that does.
void NewSaves(const ScratchFolder& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const ProcessResult made = RunVeltrane("new-city --size 2 --slot quick --data-dir " + (folder / "data").string());
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }
}

// Ends a few frames after the choose button, where the two runs of the first test part: one is
// loading, the other is asked for the difficulty. Each caller adds its own ending, so the text
// must finish with a line break. SHOTS stands for a folder and has to go through WithShots first.
// Paths that hold a blank, such as the one through Scroll View, are put in quotes.
const std::string kToGameScene = R"(wait 1 s
screenshot SHOTS/cover.png
click @UICanvas/ButtonList/NewGame
wait 20 frames
click @UICanvas/WindowFatherNode/ChooseWindow/Left/MapSize/Mid
wait 20 frames
# Going back leaves the map choice open: its way out is its back button.
click right 1500 900
wait 20 frames
click @"UICanvas/WindowFatherNode/ChooseWindow/Left/Bg/Scroll View/Viewport/Content/System_Map1"
wait 5 frames
screenshot SHOTS/map-choice.png
click @UICanvas/WindowFatherNode/ChooseWindow/Right/Button/ChooseButton
wait 5 frames
)";

// Each search starts again from the beginning, so the folder's path must not contain SHOTS itself,
// or the loop would not end.
std::string WithShots(std::string script, const ScratchFolder& folder) {
    for (std::size_t at; (at = script.find("SHOTS")) != std::string::npos;) script.replace(at, 5, folder.Path().string());
    return script;
}

// Both runs share one folder: the second differs from the first only in what the first left in the
// data folder.
TEST(SceneFlow, ANewPlayerGoesFromTheTitleThroughTheMapChoiceToAPausedCity) {
    const ScratchFolder folder;
    // The tutorial map before its first game goes straight to loading, at easy.
    const ProcessResult first = Play(folder, WithShots(kToGameScene + R"(screenshot SHOTS/loading.png
wait 3 s
screenshot SHOTS/game.png
quit
)", folder));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The list is exact, so a scene entered twice or out of turn fails as well as a missing one.
    EXPECT_EQ(LinesStartingWith(first.err, "scene "),
              (std::vector<std::string>{"scene Author", "scene Cover", "scene MapChooseScene", "scene LoadingScene",
                                        "scene GameScene"}));
    // Repeats count here too: 0% is expected twice, and the steps are uneven, with 81% and 82%
    // after 70%.
    EXPECT_EQ(LinesStartingWith(first.err, "loading "),
              (std::vector<std::string>{"loading 0%", "loading 0%", "loading 10%", "loading 20%", "loading 30%",
                                        "loading 40%", "loading 50%", "loading 60%", "loading 70%", "loading 81%",
                                        "loading 82%", "loading 90%", "loading 95%", "loading 96%", "loading 97%",
                                        "loading 98%", "loading 99%", "loading 100%"}));
    // The city has no slot because it has not been saved, and -1 is the difficulty printed when
    // the player was not asked for one.
    EXPECT_EQ(LinesStartingWith(first.err, "city built"),
              (std::vector<std::string>{"city built: map System_Map1, slot none, difficulty -1, paused"}));
    for (const char* shot : {"cover.png", "map-choice.png", "loading.png", "game.png"}) {
        EXPECT_TRUE(IsPng(folder / shot)) << shot;
    }
    // The next time the same map asks for the difficulty.
    const ProcessResult second = Play(folder, WithShots(kToGameScene + R"(screenshot SHOTS/difficulty.png
click @UICanvas/WindowFatherNode/DifficultyWindow/Bg/Normal/Button
wait 2 frames
click @UICanvas/WindowFatherNode/DifficultyWindow/Bg/ConfirmButton
wait 3 s
quit
)", folder));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // Choosing Normal prints as 0, which tells this run from the first one's -1.
    EXPECT_EQ(LinesStartingWith(second.err, "city built"),
              (std::vector<std::string>{"city built: map System_Map1, slot none, difficulty 0, paused"}));
    EXPECT_TRUE(IsPng(folder / "difficulty.png"));
}

// The game builds its scene with every required hook filled: a hook left empty would stop the
// build with its name, and the player would be back on the title.
TEST(SceneFlow, TheGameSceneAsTheGameBuildsItLeavesNoRequiredHookUnset) {
    const ScratchFolder folder;
    const ProcessResult run = Play(folder, WithShots(kToGameScene + "wait 3 s\nquit\n", folder));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The absence of this line would also hold for a run that never reached the scene, so the next
    // check asks for exactly one city built.
    EXPECT_EQ(LinesStartingWith(run.err, "the game scene cannot be built"), std::vector<std::string>{});
    EXPECT_EQ(LinesStartingWith(run.err, "city built").size(), 1u) << run.err;
}

TEST(SceneFlow, UnderXvfbANewPlayerReachesAPausedCityInARealWindow) {
    // The shell's command -v returns non-zero when the program is not found; the test is then
    // skipped, not failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const ScratchFolder folder;
    // A window's first frames take longer than a headless run's.
    WriteText(folder / "script.txt", WithShots("wait 1 s\n" + kToGameScene + "wait 3 s\nscreenshot SHOTS/game.png\nquit\n", folder));
    // Gives a display number from 100 to 5099, so that test processes running side by side tend to
    // start from different ones: process 12345 gets 100 + 2345 = 2445. If the number is taken, -a
    // makes xvfb-run look for a free one.
    const std::string display = std::to_string(100 + ::getpid() % 5000);
    // Calls RunProcess directly because the screen setting is one argument with blanks in it,
    // which RunVeltrane would split. There is no --headless and no fixed step here, so the waits
    // run in a real window. XDG_DATA_HOME points into the scratch folder, to keep whatever follows
    // it out of the user's own data.
    const ProcessResult run = RunProcess({"xvfb-run", "-a", "-n", display, "-s", "-screen 0 1600x900x24", VELTRANE_EXECUTABLE,
                                          "--trace-scenes", "--data-dir", (folder / "data").string(), "--script",
                                          (folder / "script.txt").string()},
                                         folder.Path(), {{"XDG_DATA_HOME", (folder / "xdg").string()}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LinesStartingWith(run.err, "scene "),
              (std::vector<std::string>{"scene Author", "scene Cover", "scene MapChooseScene", "scene LoadingScene",
                                        "scene GameScene"}));
    EXPECT_EQ(LinesStartingWith(run.err, "city built"),
              (std::vector<std::string>{"city built: map System_Map1, slot none, difficulty -1, paused"}));
    for (const char* shot : {"cover.png", "map-choice.png", "game.png"}) EXPECT_TRUE(IsPng(folder / shot)) << shot;
}

// The shown fingers of the map choice's lines, by line, with the picture each shows.
std::map<std::string, std::string> ShownFingers(const fs::path& dump) {
    // Keyed by the name of the line that holds the finger; two fingers under lines of the same
    // name would leave only the later one.
    std::map<std::string, std::string> fingers;
    const auto bytes = engine::ReadFileBytes(dump);
    // An unreadable dump gives an empty map, the same answer as a dump without a shown finger.
    if (!bytes) return fingers;
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        // A node without an active flag counts as hidden here, and only the node's own flag is
        // read, not those of its parents.
        if (node.value("name", "") == "Finger" && node.value("active", false)) {
            const std::string path = node.value("path", "");
            // Two cuts find the line's name: a path ending in Content/System_Map1/Finger loses its
            // last part, and what then follows the last slash is System_Map1.
            const std::string line = path.substr(0, path.rfind('/'));
            fingers[line.substr(line.rfind('/') + 1)] = node.value("image", "");
        }
        // The walk goes on below a finger as well, and a node without children yields an empty
        // array, which ends it.
        for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
    };
    const nlohmann::json tree = nlohmann::json::parse(std::string(bytes->begin(), bytes->end()));
    for (const auto& scene : tree["scenes"]) {
        for (const auto& object : scene["objects"]) walk(object);
    }
    return fingers;
}

// On a first run the map choice points at the tutorial map with a hand; once the player has
// changed a filter it is gone, on this run and the next.
TEST(SceneFlow, TheFirstMapChoicePointsAHandAtTheTutorialMapUntilAFilterIsChanged) {
    const ScratchFolder folder;
    // Stops at the map choice without touching a filter, so that the filter click is the only
    // difference between the runs.
    const std::string toChoice = "wait 1 s\nclick @UICanvas/ButtonList/NewGame\nwait 20 frames\n";
    const ProcessResult first = Play(folder, toChoice + "quit\n", "--dump-tree " + (folder / "first.json").string());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(ShownFingers(folder / "first.json"), (std::map<std::string, std::string>{{"System_Map1", "Icon/UI/Finger"}}));

    // A new folder, so that the run with the filter click is a first run as well.
    const ScratchFolder other;
    const ProcessResult filtered =
        Play(other, toChoice + "click @UICanvas/WindowFatherNode/ChooseWindow/Left/MapSize/Mid\nwait 20 frames\nquit\n",
             "--dump-tree " + (other / "filtered.json").string());
    ASSERT_EQ(filtered.exitCode, 0) << filtered.err;
    EXPECT_TRUE(ShownFingers(other / "filtered.json").empty());
    // Plays in the folder of the filtered run but clicks no filter itself: the hand can be missing
    // only because the data folder kept the change.
    const ProcessResult again = Play(other, toChoice + "quit\n", "--dump-tree " + (other / "again.json").string());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(ShownFingers(other / "again.json").empty());
}

TEST(SceneFlow, ContinueOpensTheNewestSave) {
    const ScratchFolder folder;
    // With three saves made in turn, Save3 is the newest, and its name in the trace shows which
    // one was opened.
    NewSaves(folder, 3);
    const ProcessResult run = Play(folder, "wait 1 s\nclick @UICanvas/ButtonList/ResumeGame\nwait 3 s\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LinesStartingWith(run.err, "city built"),
              (std::vector<std::string>{"city built: map New Map File Name, slot Save3, difficulty 0, paused"}));
}

// From the game scene back to the title, and the title's Continue.
const std::string kToTitle = "key press Escape\nwait 5 frames\n"
                             "click @UICanvas/WindowFatherNode/SettingWindow/ButtonGroup/SwitchToCover\nwait 5 frames\n"
                             "click @UICanvas/WindowFatherNode/ConfirmWindow/Bg/OKButton\nwait 1 s\n";
// Starts from the title and leaves 3 seconds for the loading, so it can follow either the opening
// wait or kToTitle.
const std::string kContinue = "click @UICanvas/ButtonList/ResumeGame\nwait 3 s\n";

// Loads the same save three times in one process, going back to the title in between, to catch
// anything that outlives a city and reports the next one again.
TEST(SceneFlow, ACityLoadedAgainInTheSameRunIsToldOfItsBuildOnce) {
    const ScratchFolder folder;
    NewSaves(folder, 1);
    const ProcessResult run =
        Play(folder, "wait 1 s\n" + kContinue + kToTitle + kContinue + kToTitle + kContinue + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Author appears once, at the start of the process; each later round begins at Cover.
    EXPECT_EQ(LinesStartingWith(run.err, "scene "),
              (std::vector<std::string>{"scene Author", "scene Cover", "scene LoadingScene", "scene GameScene",
                                        "scene Cover", "scene LoadingScene", "scene GameScene", "scene Cover",
                                        "scene LoadingScene", "scene GameScene"}));
    const std::string built = "city built: map New Map File Name, slot Save1, difficulty 0, paused";
    // Three loads must give three lines. A listener left over from an earlier city would add more.
    EXPECT_EQ(LinesStartingWith(run.err, "city built"), (std::vector<std::string>{built, built, built}));
}

// A city opened straight into play is handed over once: back at the title, Continue opens the
// newest save as it does from a normal start.
TEST(SceneFlow, ContinueAfterACityOpenedStraightIntoPlayOpensTheNewestSave) {
    const ScratchFolder folder;
    NewSaves(folder, 1);
    // The same file is opened in two ways in one run: by its path on the command line, then by the
    // title's Continue.
    const fs::path save = folder / "data" / "PlayerSaveData" / "Save1_msgpack.gz";
    const ProcessResult run = Play(folder, "wait 1 s\n" + kToTitle + kContinue + "quit\n", "--open-city " + save.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("range rings"), std::string::npos) << run.err;
    // The two lines tell the ways apart: the city opened by path has no slot and is already
    // running, while Continue names Save1 and opens it paused. A second line like the first would
    // mean the path had been used again.
    EXPECT_EQ(LinesStartingWith(run.err, "city built"),
              (std::vector<std::string>{"city built: map New Map File Name, slot none, difficulty 0, running",
                                        "city built: map New Map File Name, slot Save1, difficulty 0, paused"}));
}

TEST(SceneFlow, TheSaveWindowDeletesASaveOnlyAfterItsConfirmation) {
    const ScratchFolder folder;
    NewSaves(folder, 3);
    // Opens a quoted path that the script closes after the file name, because Scroll View holds a
    // blank.
    const std::string line = "@\"UICanvas/WindowFatherNode/SaveAndLoadWindow/Left/Bg/Scroll View/Viewport/Content/";
    // Deletion is asked for twice: the first request is cancelled, the second confirmed. Save2 is
    // the middle one of three, so the saves on both sides of it show whether the right one went.
    const ProcessResult run = Play(folder, WithShots("wait 1 s\nclick @UICanvas/ButtonList/LoadGame\nwait 5 frames\n"
                                                     "click " + line + "Save2_msgpack.gz\"\nwait 3 frames\n"
                                                     "screenshot SHOTS/save-window.png\n"
                                                     "click @UICanvas/WindowFatherNode/SaveAndLoadWindow/Right/ButtonGroup/DeleteButton\n"
                                                     "wait 3 frames\n"
                                                     "click @UICanvas/WindowFatherNode/ConfirmWindow/Bg/CancelButton\n"
                                                     "wait 3 frames\n"
                                                     "click @UICanvas/WindowFatherNode/SaveAndLoadWindow/Right/ButtonGroup/DeleteButton\n"
                                                     "wait 3 frames\n"
                                                     "click @UICanvas/WindowFatherNode/ConfirmWindow/Bg/OKButton\n"
                                                     "wait 5 frames\nquit\n", folder));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(IsPng(folder / "save-window.png"));
    // The info command prints the settings file as JSON, which lets the test read the save index
    // without knowing how the file is stored.
    const ProcessResult info = RunVeltrane("info " + (folder / "data" / "SystemData").string());
    ASSERT_EQ(info.exitCode, 0) << info.err;
    std::vector<std::string> keys;
    const nlohmann::json settings = nlohmann::json::parse(info.out);
    for (const auto& entry : settings["saveIndex"]) keys.push_back(entry["file"]);
    // The index and the files are checked separately, since a save could vanish from one and stay
    // in the other.
    EXPECT_EQ(keys, (std::vector<std::string>{"Save1_msgpack.gz", "Save3_msgpack.gz"}));
    EXPECT_FALSE(fs::exists(folder / "data" / "PlayerSaveData" / "Save2_msgpack.gz"));
    EXPECT_TRUE(fs::exists(folder / "data" / "PlayerSaveData" / "Save3_msgpack.gz"));
}

TEST(SceneFlow, TheGameScenesKeysDoWhatTheirBindingsSay) {
    const ScratchFolder folder;
    NewSaves(folder, 1);
    struct Case {
        const char* key;
        // The trace line the key must cause, or null when it must cause none.
        const char* line;
    };
    // The speed, pause, grid and city-hall keys go to the HUD: "+" on the city opened paused only
    // unpauses, then each key moves the speed within the limit of 3, Space pauses and resumes, B
    // hides the grid lines and L, on a city without a city hall, does nothing.
    std::string script = "wait 3 s\n";
    // The order matters, because each press starts from the speed the last one left. The frame
    // after each press lets the game handle it before the next.
    for (const char* key : {"Plus", "KeypadPlus", "Equals", "Equals", "Minus", "KeypadMinus", "Space", "Space", "B", "L"}) {
        script += std::string("key press ") + key + "\nwait 1 frame\n";
    }
    // Keys whose window is in the game open it instead of tracing: R research, Z districts,
    // C achievements, T trade centre, P report.
    const std::vector<Case> cases = {
        // F and G open the game's own balance sheet and GDP window, traced by nothing (the speed
        // key's action is the HUD's, untraced too).
        {"F", nullptr}, {"G", nullptr},
        {"X", "input: Is2DMap on"},
        {"X", "input: Is2DMap off"},              {"Escape", "input: BackAction escape"},
        {"Backspace", "input: BackAction"},
        // I shows the data views with the layer shown last (industry), J the land price, M the mayor score.
        {"I", nullptr},                           {"J", nullptr},
        {"M", nullptr},
        // O opens the game's own industry overview, which lets through only the speed and pause keys.
        {"O", nullptr},                           {"Escape", nullptr},
        {"Plus", nullptr},
        {"R", nullptr}, {"Z", nullptr}, {"C", nullptr}, {"T", nullptr}, {"P", nullptr},
    };
    // Script and expected lines are built in one pass over the cases, so they stay in the same
    // order. Null entries add nothing, which leaves four lines: the two for X, one for the first
    // Escape and one for Backspace.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        script += std::string("key press ") + c.key + "\nwait 1 frame\n";
        if (c.line) expected.emplace_back(c.line);
    }
    // Keys without a binding, and Q, E and Return with nothing to act on, do nothing.
    script += "key press Q\nkey press E\nkey press Return\nkey press 7\nkey press H\nquit\n";
    // The tree is dumped from the same run, because keys that leave no trace can be judged only by
    // the state they end in.
    const ProcessResult run =
        Play(folder, script, "--trace-input --dump-tree " + (folder / "tree.json").string() + " --open " +
                                 (folder / "data" / "PlayerSaveData" / "Save1_msgpack.gz").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A save opened from the command line goes to loading without passing the title, so Cover is
    // missing.
    EXPECT_EQ(LinesStartingWith(run.err, "scene "),
              (std::vector<std::string>{"scene Author", "scene LoadingScene", "scene GameScene"}));
    EXPECT_EQ(LinesStartingWith(run.err, "input: "), expected);
    // Unpaused; 2, 3, 1 past the limit; 3 below 1, 2; paused and resumed.
    const auto bytes = engine::ReadFileBytes(folder / "tree.json");
    ASSERT_TRUE(bytes);
    const nlohmann::json tree = nlohmann::json::parse(std::string(bytes->begin(), bytes->end()));
    // These stay null unless the tree has such a node, which the is_object checks below turn into
    // a clear failure before their fields are read.
    nlohmann::json city;
    nlohmann::json grid;
    nlohmann::json layer;
    // Gathers all three in one walk. If several nodes matched, the last one visited would win.
    const std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
        if (node.contains("city")) city = node["city"];
        if (node["path"] == "World/MapFatherNode/GridMap") grid = node;
        if (node.contains("dataLayer")) layer = node["dataLayer"];
        if (node.contains("children")) for (const auto& child : node["children"]) find(child);
    };
    for (const auto& scene : tree["scenes"]) {
        for (const auto& object : scene["objects"]) find(object);
    }
    ASSERT_TRUE(city.is_object());
    // 2, then 3 by the "+" let through over the industry overview.
    EXPECT_EQ(city["speed"].get<float>(), 3.0f);
    // Space was pressed twice, so the city has to end up running, as the first Plus left it.
    EXPECT_FALSE(city["paused"].get<bool>());
    ASSERT_TRUE(grid.is_object());
    // B was pressed once, so the grid lines must still be hidden at the end.
    EXPECT_FALSE(grid["activeSelf"].get<bool>());
    ASSERT_TRUE(layer.is_object());
    // Of I, J and M, the last pressed was M, and its layer must survive the windows opened after
    // it.
    EXPECT_EQ(layer["shown"], "MayorScore");
    EXPECT_TRUE(layer["inLayer"].get<bool>());
}

TEST(SceneFlow, ALanguageSwitchDrawsEveryShownTextAgainInTheNewLanguage) {
    // Gives the test its own copy of the translations to compare with; the game itself runs in
    // another process.
    game::GameContext tables{veltrane::testing::PartsUnderTest()};
    localisation::LanguageData& language = localisation::LanguageOf(tables);
    // The order must match the dropdown's entries, because the script picks a language by its
    // position: code 2, EN, is clicked as Item 2.
    const char* codes[] = {"SC", "TC", "EN", "DE", "JP"};
    const ScratchFolder folder;
    const std::string settings = "@\"UICanvas/WindowFatherNode/GameSettingWindow/Bg/Scroll View/Viewport/Content/Language/Value/Dropdown\"";
    for (int i = 0; i < 5; ++i) {
        const std::string code = codes[i];
        // Switches the language, takes a picture of the settings, closes them for one of the
        // title, then opens them again so that the dump at the end holds the texts of both.
        const std::string script = "wait 1 s\nclick @UICanvas/ButtonList/Setting\nwait 3 frames\nclick " + settings +
                                   "\nwait 3 frames\nclick @\"Item " + std::to_string(i) + "\"\nwait 3 frames\n"
                                   "screenshot " + (folder / ("settings-" + code + ".png")).string() +
                                   "\nkey press Escape\nwait 3 frames\n"
                                   "screenshot " + (folder / ("cover-" + code + ".png")).string() +
                                   "\nclick @UICanvas/ButtonList/Setting\nwait 3 frames\nquit\n";
        const ProcessResult run = Play(folder, script, "--dump-tree " + (folder / "tree.json").string());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(IsPng(folder / ("settings-" + code + ".png")));
        EXPECT_TRUE(IsPng(folder / ("cover-" + code + ".png")));
        std::ifstream in(folder / "tree.json");
        const nlohmann::json tree = nlohmann::json::parse(in);
        int checked = 0;
        // A std::function, because a lambda held in an auto variable could not call itself. The
        // second argument carries down whether the parents are shown.
        std::function<void(const nlohmann::json&, bool)> visit = [&](const nlohmann::json& node, bool shown) {
            // Once a node is inactive, everything below it counts as hidden, whatever its own flag
            // says. A node without the flag takes its parent's state.
            shown = shown && node.value("active", true);
            // Only texts that come from the translation tables carry a key; the others have
            // nothing to compare with.
            if (shown && node.contains("key")) {
                const std::string key = node["key"];
                EXPECT_EQ(node["text"].get<std::string>(), language.Lookup().Translate(key, code)) << code << " " << key;
                // The right text is not enough: the font must also have a glyph for each
                // character, which matters when the script changes, as from EN to JP.
                EXPECT_FALSE(node.contains("missingGlyphs")) << code << " " << key;
                ++checked;
            }
            for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) visit(child, shown);
        };
        for (const nlohmann::json& scene : tree["scenes"]) {
            for (const nlohmann::json& root : scene["objects"]) visit(root, true);
        }
        // Without a lower bound, a tree with no keyed texts would pass without a single
        // comparison.
        EXPECT_GT(checked, 20) << code;
    }
}

TEST(SceneFlow, ADamagedSaveAndADamagedPlayerMapAreSkippedWithALineEach) {
    const ScratchFolder folder;
    // One good save stays beside the damaged ones, so the load window has something to list.
    NewSaves(folder, 1);
    WriteText(folder / "data" / "PlayerMapData" / "Player_Map1.bytes", "not a map");
    WriteText(folder / "data" / "PlayerSaveData" / "Save5_msgpack.gz", "not a save");
    WriteText(folder / "data" / "PlayerSaveData" / "Screenshot_Save5.png", "not a picture");
    const ProcessResult run = Play(folder, "wait 1 s\nclick @UICanvas/ButtonList/LoadGame\nwait 5 frames\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The prefix ends in a colon, so the reason after it is left open, and a size of 1 rules out a
    // second report of the same file.
    EXPECT_EQ(LinesStartingWith(run.err, "skipped map Player_Map1:").size(), 1u) << run.err;
    EXPECT_EQ(LinesStartingWith(run.err, "skipped save Save5_msgpack.gz:").size(), 1u) << run.err;
    // Reaching the title shows that the damaged files did not stop the run.
    EXPECT_EQ(LinesStartingWith(run.err, "scene Cover").size(), 1u);
}

// The shown text of the first active node at that path of the tree, or "".
std::string ShownText(const nlohmann::json& tree, const std::string& path) {
    // Doubles as the sign that the search is over: parents are visited before their children, and
    // once a text is found later nodes are passed over. A matching node with an empty text does
    // not end the search.
    std::string found;
    std::function<void(const nlohmann::json&, bool)> visit = [&](const nlohmann::json& node, bool shown) {
        shown = shown && node.value("active", true);
        if (found.empty() && shown && node.value("path", "") == path && node.contains("text")) found = node["text"];
        for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) visit(child, shown);
    };
    for (const nlohmann::json& scene : tree["scenes"]) {
        for (const nlohmann::json& root : scene["objects"]) visit(root, true);
    }
    return found;
}

TEST(SceneFlow, ASaveThatCannotBeReadReturnsToTheTitleWithItsAlert) {
    const ScratchFolder folder;
    NewSaves(folder, 1);
    // Damaged only after it was made, so the game has already recorded the save and Continue still
    // tries to open it.
    WriteText(folder / "data" / "PlayerSaveData" / "Save1_msgpack.gz", "damaged");
    const ProcessResult run = Play(folder, "wait 1 s\nclick @UICanvas/ButtonList/ResumeGame\nwait 2 s\nquit\n",
                                   "--dump-tree " + (folder / "tree.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The failure shows only after GameScene has been entered, and the second Cover is the way
    // back.
    EXPECT_EQ(LinesStartingWith(run.err, "scene "),
              (std::vector<std::string>{"scene Author", "scene Cover", "scene LoadingScene", "scene GameScene",
                                        "scene Cover"}));
    std::ifstream in(folder / "tree.json");
    const nlohmann::json tree = nlohmann::json::parse(in);
    game::GameContext tables{veltrane::testing::PartsUnderTest()};
    // The expected text is looked up by its key instead of being written out, so a reworded
    // translation does not break the test. EN is the language expected in a data folder where none
    // was chosen.
    EXPECT_EQ(ShownText(tree, "UICanvas/WindowFatherNode/AlertWindow/MainText"),
              localisation::LanguageOf(tables).Lookup().Translate("存档无法读取", "EN"));
}

// Unlike the same damage met from the title, a save named on the command line of a headless run
// ends the program instead of returning to a menu.
TEST(SceneFlow, OpeningADamagedSaveHeadlessStopsWithOneLine) {
    const ScratchFolder folder;
    WriteText(folder / "bad.gz", "not a save");
    const ProcessResult run = RunVeltrane("--headless --frames 5 --data-dir " + (folder / "data").string() + " --open " +
                                          (folder / "bad.gz").string());
    // Code 2 comes from the game itself; RunProcess gives 127 when the program could not be
    // started and -1 when it did not exit normally.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    // The refused start must not leave a settings file behind in the data folder.
    EXPECT_FALSE(fs::exists(folder / "data" / "SystemData"));
}

}  // namespace
}  // namespace veltrane::testing
