#include "economy/achievements.h"
#include "engine/files.h"
#include "engine/png.h"
#include "game/tutorial_step_commands.h"
#include "localisation/text_context.h"
#include "state/save_slots.h"
#include "state/settings_file.h"
#include "state/system_data.h"
#include "tables/block_static_data.h"
#include "windows/tutorial.h"

#include "run_process.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace veltrane::app {
namespace {

using veltrane::testing::ProcessResult;
using veltrane::testing::RunProcess;
using veltrane::testing::ScratchFolder;

// The scripts of a new player's first city: the head founds the city hall, zones a dozen tiles and
// places a power station and a water plant through the build page; the tail sets the speed, lets
// months pass and opens a built tile. SHOTS stands for the folder of the screenshots.
std::string ScriptText(const std::string& name) {
    const auto bytes = engine::ReadFileBytes(std::filesystem::path(VELTRANE_TEST_SOURCE_DIR) / "tests/app/scripts" / name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// What the scene tree's dump says of the city and of the windows.
struct Dump {
    nlohmann::json city;
    nlohmann::json view;  // what the map shows: darkened, flat, grid, camera
    std::map<std::string, std::string> texts;  // object path -> shown text
    std::map<std::string, bool> active;  // object path -> shown itself
    std::vector<std::string> windows;  // the window root's children, lowest drawn first
    std::map<std::string, std::string> buildings;  // map cell -> building sprite
};

void Walk(const nlohmann::json& node, Dump& dump) {
    if (node.contains("city")) dump.city = node["city"];
    if (node.contains("view")) dump.view = node["view"];
    if (node.contains("text") && node["text"].is_string()) dump.texts[node["path"]] = node["text"];
    const std::string path = node.value("path", "");
    if (node.contains("active")) dump.active[path] = node["active"].get<bool>();
    if (path == "UICanvas/WindowFatherNode" && node.contains("children")) {
        for (const auto& child : node["children"]) dump.windows.push_back(child.value("name", ""));
    }
    if (path.rfind("World/MapFatherNode/RealMap/", 0) == 0 && node.contains("parts") && node["parts"].contains("Building")) {
        dump.buildings[node["name"]] = node["parts"]["Building"];
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) Walk(child, dump);
    }
}

class FirstCitySession : public ::testing::Test {
protected:
    FirstCitySession() {
        // The player has passed a map on easy before: the raised speed limit is theirs.
        state::SystemData settings;
        economy::AchieveManager::Init(settings, false);
        for (const auto& achievement : *settings.AchieveDataList) {
            if (achievement->Name == "EasyPassMap") achievement->IsComplete = true;
        }
        const state::ByteBuffer bytes = state::EncodeSettings(settings);
        settingsFile_.assign(bytes.view().begin(), bytes.view().end());
        shots_ = std::getenv("VELTRANE_SCREENSHOTS") ? std::filesystem::path(std::getenv("VELTRANE_SCREENSHOTS")) : folder_ / "shots";
        std::filesystem::create_directories(shots_);
    }

    // Plays the script, in a window under Xvfb when asked and there is one, else headless; the dump
    // at its end.
    Dump Play(const std::string& script, const std::string& dumpName, bool windowed = false,
              const std::vector<std::string>& more = {}, const std::string& step = "0.0166667") {
        // Every play starts as the first: its own data folder with the same settings and no saves.
        const std::filesystem::path data = folder_ / ("data-" + dumpName);
        std::filesystem::create_directories(data);
        EXPECT_EQ(engine::WriteFileAtomically(data / std::string(state::kSettingsFileName), settingsFile_), std::nullopt);
        EXPECT_EQ(engine::WriteFileAtomically(folder_ / "script.txt", Replaced(script, "SHOTS", shots_.string())), std::nullopt);
        std::vector<std::string> arguments{VELTRANE_EXECUTABLE, "--fixed-step", step, "--data-dir",
                                           data.string(), "--script", "script.txt", "--dump-tree", dumpName};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const bool headless = !windowed || std::system("command -v xvfb-run >/dev/null 2>&1") != 0;
        if (headless) {
            arguments.push_back("--headless");
        } else {
            const std::string display = std::to_string(100 + ::getpid() % 5000);
            arguments.insert(arguments.begin(), {"xvfb-run", "-a", "-n", display, "-s", "-screen 0 1600x900x24"});
        }
        const ProcessResult result = RunProcess(arguments, folder_.Path(), {{"XDG_DATA_HOME", (folder_ / "xdg").string()}});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // A player's session, headless (no window or sound device to speak of), says nothing on stderr.
        if (headless) {
            EXPECT_EQ(result.err, "");
        }
        const auto bytes = engine::ReadFileBytes(folder_ / dumpName);
        Dump dump;
        if (!bytes) return dump;
        const nlohmann::json tree = nlohmann::json::parse(std::string(bytes->begin(), bytes->end()));
        for (const auto& scene : tree["scenes"]) {
            for (const auto& object : scene["objects"]) Walk(object, dump);
        }
        return dump;
    }

    // The journal played headless from the start save and settings beside it: the last line, which carries the
    // hash, and every refusal the play met.
    // The texts a city composes (its news) are in the run's language, so the play is in it too.
    std::pair<nlohmann::json, std::string> Replayed(const std::string& journal, const std::string& language = "SC") {
        const ProcessResult replay = RunProcess({VELTRANE_EXECUTABLE, "simulate", journal + ".start.gz", "--settings",
                                                 journal + ".settings", "--lang", language, "--commands", journal},
                                                folder_.Path());
        EXPECT_EQ(replay.exitCode, 0) << replay.err;
        const std::string out = replay.out.substr(0, replay.out.find_last_not_of('\n') + 1);
        std::string refused;
        for (size_t at = out.find("{\"refused\""); at != std::string::npos; at = out.find("{\"refused\"", at + 1)) {
            refused += out.substr(at, out.find('\n', at) - at) + "\n";
        }
        return {nlohmann::json::parse(out.substr(out.rfind('\n') + 1)), refused};
    }

    ScratchFolder folder_;
    std::string settingsFile_;
    std::filesystem::path shots_;
};

TEST_F(FirstCitySession, ANewPlayerFoundsZonesBuildsAndWatchesTheCityGrow) {
    const std::string head = ScriptText("first_city_head.txt");
    const std::string tail = ScriptText("first_city_tail.txt");
    ASSERT_FALSE(head.empty());
    ASSERT_FALSE(tail.empty());

    // Up to the last placement: the HUD's money has dropped by exactly what the pages charged.
    const Dump placed = Play(Replaced(head, "PLACED", "quit"), "placed.json");
    ASSERT_TRUE(placed.city.is_object());
    const std::map<std::string, std::string> expected{
        {"0+0", "Building/Gov0"}, {"-4+0", "Building/WindPowerStation"}, {"4+0", "Building/WaterPlant"}};
    for (const auto& [cell, sprite] : expected) EXPECT_EQ(placed.buildings.count(cell) ? placed.buildings.at(cell) : "", sprite) << cell;
    EXPECT_EQ(placed.buildings.size(), 15u) << "the city hall, twelve zones and two buildings";
    const int32_t difficulty = placed.city.value("difficulty", 0);
    float charges = 0;
    for (const auto& [type, count] : std::map<std::string, int>{{"LowRes", 8}, {"LowCom", 2}, {"Man", 2}, {"WindPowerStation", 1}, {"WaterPlant", 1}}) {
        charges += static_cast<float>(count) * tables::BlockStaticData::GetBuildingCost(type, difficulty);
    }
    EXPECT_EQ(placed.city["money"].get<float>(), 2000000.0f - charges);

    // Speed 5, some months: the HUD's population is the city's own, above 0, and a built tile
    // opens its information page.
    const std::string whole = Replaced(head, "PLACED", "") + tail;
    Dump grown = Play(whole, "grown.json", true);
    ASSERT_TRUE(grown.city.is_object());
    EXPECT_EQ(grown.city["speed"].get<float>(), 5.0f);
    EXPECT_GT(grown.city["population"].get<float>(), 0.0f);
    EXPECT_EQ(grown.texts["UICanvas/HUD/Top/Right/PopulationBg/Value"],
              localisation::FigureText(grown.city["population"].get<float>()));
    EXPECT_FALSE(grown.texts["UICanvas/WindowFatherNode/GridWindow/Main/InfoPage/Header"].empty());
    // The city-name button carries the name the new city was given.
    EXPECT_FALSE(grown.city["name"].get<std::string>().empty());
    EXPECT_EQ(grown.texts["UICanvas/HUD/Bottom/BottomLine1/CityNameButton/Text"], grown.city["name"].get<std::string>());
    for (const char* shot : {"1-city-hall-page.png", "2-build-page.png", "3-water-plant.png", "5-months-later.png", "6-info-page.png"}) {
        EXPECT_TRUE(std::filesystem::exists(shots_ / shot)) << shot;
    }

    // The same session again, headless, ends on the same city.
    const Dump again = Play(whole, "again.json");
    EXPECT_EQ(again.city["playHash"], grown.city["playHash"]);
}

// Right button, Escape and Backspace each close the tile window through the window stack and lift
// the darkened map; without them both stay.
TEST_F(FirstCitySession, EachBackKeyClosesTheTileWindowAndLiftsTheDarkenedMap) {
    const std::string script = ScriptText("window_stack.txt");
    ASSERT_FALSE(script.empty());
    struct Case {
        const char* name;
        const char* step;
        bool open;
    };
    const Case cases[] = {{"none", "wait 1 frames", true},
                          {"right-button", "click right 300 540", false},
                          {"escape", "key press Escape", false},
                          {"backspace", "key press Backspace", false}};
    for (const Case& c : cases) {
        const std::string played = Replaced(Replaced(Replaced(script, "BACKNAME", c.name), "BACK", c.step), "MENU", "quit");
        const Dump dump = Play(played, std::string(c.name) + ".json", true);
        ASSERT_TRUE(dump.view.is_object()) << c.name;
        EXPECT_EQ(dump.active.at("UICanvas/WindowFatherNode/GridWindow"), c.open) << c.name;
        EXPECT_EQ(dump.view["dimmed"].get<bool>(), c.open) << c.name;
        // The interface roots show the desktop's HUD.
        EXPECT_TRUE(dump.active.at("UIManager")) << c.name;
        EXPECT_TRUE(dump.active.at("UICanvas/HUD")) << c.name;
    }
}

// The system menu's save window opens over the menu and takes the clicks; while its name field
// has the focus, the keys typed into it are the name's: the flat map, the grid lines, the pause
// and the camera stay as a run that typed nothing left them.
TEST_F(FirstCitySession, TheSaveWindowOpensOverTheMenuAndTypingItsNameHoldsTheGameKeys) {
    const std::string script = Replaced(Replaced(ScriptText("window_stack.txt"), "BACKNAME", "escape"), "BACK", "key press Escape");
    const std::string menu = ScriptText("save_name_typing.txt");
    ASSERT_FALSE(menu.empty());
    std::string typing;
    for (const char* key : {"X", "B", "Space", "D"}) {
        const std::string typed = std::string_view(key) == "Space" ? " " : key;
        typing += std::string("key down ") + key + "\ntype \"" + typed + "\"\nkey up " + key + "\n";
    }
    typing += "key press Backspace\n";
    const Dump typed = Play(Replaced(script, "MENU", Replaced(menu, "TYPING", typing)), "typed.json", true);
    // The same frames without the keys.
    const std::string idle = Replaced(Replaced(menu, "TYPING", "wait 14 frames"), "stack-4-typed", "stack-4-untyped");
    const Dump still = Play(Replaced(script, "MENU", idle), "still.json", true);
    ASSERT_TRUE(typed.view.is_object());
    ASSERT_TRUE(still.view.is_object());

    const auto at = [&](const std::string& name) {
        return std::find(typed.windows.begin(), typed.windows.end(), name) - typed.windows.begin();
    };
    EXPECT_TRUE(typed.active.at("UICanvas/WindowFatherNode/SettingWindow"));
    EXPECT_TRUE(typed.active.at("UICanvas/WindowFatherNode/SaveAndLoadWindow"));
    EXPECT_GT(at("SaveAndLoadWindow"), at("SettingWindow")) << "drawn over the menu it was opened from";
    EXPECT_TRUE(typed.active.at("UICanvas/WindowFatherNode/RenameWindow")) << "New Save took the click";
    const std::string name = typed.texts.at("UICanvas/WindowFatherNode/RenameWindow/Bg/InputField/Text Area/Text");
    ASSERT_GE(name.size(), 3u);
    EXPECT_EQ(name.substr(name.size() - 3), "XB ");
    EXPECT_EQ(typed.view["flatMap"], still.view["flatMap"]);
    EXPECT_FALSE(typed.view["flatMap"].get<bool>());
    EXPECT_EQ(typed.view["grid"], still.view["grid"]);
    EXPECT_EQ(typed.view["camera"], still.view["camera"]);
    EXPECT_EQ(typed.city["paused"], still.city["paused"]);
    EXPECT_TRUE(typed.city["paused"].get<bool>()) << "a new city opens paused";
}

// The journal of the session, played headless from the city as it opened, ends on the very city
// the player's run ended on: every action the run took went through the commands it holds.
TEST_F(FirstCitySession, ItsJournalPlayedFromTheStartSaveEndsOnTheSameCity) {
    const std::string whole = Replaced(ScriptText("first_city_head.txt"), "PLACED", "") + ScriptText("first_city_tail.txt");
    const std::string journal = (folder_ / "journal.txt").string();
    // At the step as command lines write it, not the last bit of 1/60 s: the game's clock takes 1/60 s anyway.
    const Dump played = Play(whole, "journaled.json", false, {"--journal", journal});
    ASSERT_TRUE(played.city.is_object());

    const auto text = engine::ReadFileText(journal);
    ASSERT_TRUE(text);
    for (const char* line : {" city-hall 603\n", " zone 586 LowRes\n", " build 671 WaterPlant\n", " speed 5\n", " select 586\n"}) {
        EXPECT_NE(text->find(line), std::string::npos) << line;
    }
    EXPECT_NE(text->rfind(" end\n"), std::string::npos);

    const auto [last, refused] = Replayed(journal);
    EXPECT_EQ(refused, "");
    EXPECT_EQ(last["playHash"], played.city["playHash"]);
    EXPECT_EQ(last["population"].get<float>(), played.city["population"].get<float>());
    EXPECT_GT(last["population"].get<float>(), 0.0f);
}

// A tutorial session's journal holds the tutorial's own steps: the marks its windows raise, each
// step shown, which opens the city hall the tutorial marks, and each step paid. Played headless
// from the city as it opened, the city hall is built where the run built it and the play ends on
// the run's city.
TEST_F(FirstCitySession, ATutorialSessionsJournalPlayedFromTheStartSaveEndsOnTheSameCity) {
    std::string script = Replaced(ScriptText("tutorial_steps.txt"), "FIRST", "");
    ASSERT_NE(script.rfind("quit"), std::string::npos);
    script = script.substr(0, script.rfind("quit")) +
             "wait 120 frames\nkey press Escape\nwait 30 frames\n"
             "click @World/MapFatherNode/RealMap/19+1\nwait 40 frames\n"
             "click @UICanvas/WindowFatherNode/GridWindow/Main/GovPage/CreateButton\nwait 200 frames\nquit\n";
    const std::string journal = (folder_ / "tutorial-journal.txt").string();
    const Dump played = Play(script, "tutorial-journaled.json", false, {"--journal", journal}, "0.016666666666666666");
    ASSERT_TRUE(played.city.is_object());

    const auto text = engine::ReadFileText(journal);
    ASSERT_TRUE(text);
    for (const char* line : {" mark OpenTutorialWindow\n", " tutorial-show 建立市政厅\n", " city-hall 927\n", " tutorial-step 建立市政厅\n"}) {
        EXPECT_NE(text->find(line), std::string::npos) << line;
    }
    const auto [last, refused] = Replayed(journal);
    EXPECT_EQ(refused, "");
    EXPECT_EQ(last["playHash"], played.city["playHash"]);
    EXPECT_EQ(last["money"].get<float>(), played.city["money"].get<float>());
}

// A new player on the tutorial map who takes the tutorial reads its first step on the HUD's panel
// in their language; moving the map, zooming it and reading the third step finish three steps by
// playing, each paid 100000, and the panel names the fourth.
TEST_F(FirstCitySession, TheTutorialNamesItsStepsAndPaysEachFinishedByPlaying) {
    const std::string script = ScriptText("tutorial_steps.txt");
    ASSERT_FALSE(script.empty());
    const std::string panel = "UICanvas/HUD/TutorialManager/Tutorial/TutorislaText";
    const Dump first = Play(Replaced(script, "FIRST", "quit"), "tutorial-first.json", true, {"--lang", "SC"});
    EXPECT_EQ(first.texts.at(panel), "地图移动(1/40)");
    // The answer to the tutorial question is the dialog's, not a click on the map beneath it.
    EXPECT_FALSE(first.active.at("UICanvas/WindowFatherNode/GridWindow"));
    const Dump english = Play(Replaced(script, "FIRST", "quit"), "tutorial-english.json", true, {"--lang", "EN"});
    EXPECT_EQ(english.texts.at(panel), "Moving the Map(1/40)");
    const Dump played = Play(Replaced(script, "FIRST", ""), "tutorial-played.json", true, {"--lang", "SC"});
    EXPECT_EQ(played.texts.at(panel), "建立市政厅(4/40)");
    ASSERT_TRUE(first.city.is_object());
    ASSERT_TRUE(played.city.is_object());
    EXPECT_EQ(played.city["money"].get<double>(), first.city["money"].get<double>() + 3 * 100000);
}

// The demand window opened from the HUD's bars finishes the tutorial's first step on the city's
// demand, and closed again the second, each paid; the panel then names the first zone's step.
TEST_F(FirstCitySession, TheTutorialsDemandStepsFinishAsTheDemandWindowOpensAndCloses) {
    const std::string steps = Replaced(ScriptText("tutorial_steps.txt"), "FIRST", "");
    const std::string demand = ScriptText("tutorial_demand.txt");
    ASSERT_FALSE(demand.empty());
    const std::string journal = (folder_ / "demand-journal.txt").string();
    const Dump played = Play(steps.substr(0, steps.rfind("quit")) + demand, "tutorial-demand.json", true,
                             {"--lang", "SC", "--journal", journal});
    EXPECT_EQ(played.texts.at("UICanvas/HUD/TutorialManager/Tutorial/TutorislaText"), "建造第一个住宅区(8/40)");
    EXPECT_FALSE(played.active.at("UICanvas/WindowFatherNode/DemandWindow"));
    const auto text = engine::ReadFileText(journal);
    ASSERT_TRUE(text);
    size_t at = 0;
    for (const char* line : {" mark OpenDemandWindow\n", " tutorial-step 查看城市需求1\n", " mark CloseDemandWindow\n",
                             " tutorial-step 查看城市需求2\n"}) {
        at = text->find(line, at);
        EXPECT_NE(at, std::string::npos) << line << " in its turn";
    }
}

// A city saved at the tutorial's step on the district dictionary: opened, the dictionary opened
// from the district overlay (key Z) and closed again finishes the step, paid, and the panel names
// the next.
TEST_F(FirstCitySession, TheTutorialsDictionaryStepFinishesAsTheDistrictDictionaryCloses) {
    const std::string city = (folder_ / "tutorial-city.sav").string();
    const std::string saved = (folder_ / "at-dictionary.sav").string();
    ASSERT_EQ(RunProcess({VELTRANE_EXECUTABLE, "new-city", "--map", "System_Map1", "--out", city}, folder_.Path()).exitCode, 0);
    {
        std::ofstream commands(folder_ / "before-dictionary.txt");
        commands << "day 0 tutorial on\nday 0 city-name Veltra%20Bay\nday 0 tutorial-show 建立市政厅\nday 0 city-hall 927\n";
        for (const windows::TutorialStep& step : windows::AddAllTutorial(false)) {
            if (step.Name == "查询专区词典") break;
            commands << "day 0 tutorial-step " << step.Name << "\n";
        }
    }
    const ProcessResult prepared = RunProcess({VELTRANE_EXECUTABLE, "simulate", city, "--days", "1", "--commands",
                                               (folder_ / "before-dictionary.txt").string(), "--out", saved},
                                              folder_.Path());
    ASSERT_EQ(prepared.exitCode, 0) << prepared.err;
    ASSERT_EQ(prepared.out.find("refused"), std::string::npos) << prepared.out;
    const std::string out = prepared.out.substr(0, prepared.out.find_last_not_of('\n') + 1);
    const float money = nlohmann::json::parse(out.substr(out.rfind('\n') + 1))["money"].get<float>();

    const std::string script = ScriptText("tutorial_district_dictionary.txt");
    ASSERT_FALSE(script.empty());
    const Dump played = Play(script, "tutorial-dictionary.json", true, {"--lang", "SC", "--open", saved});
    ASSERT_TRUE(played.city.is_object());
    EXPECT_EQ(played.texts.at("UICanvas/HUD/TutorialManager/Tutorial/TutorislaText"), "让人口达到2500(20/40)");
    EXPECT_EQ(played.city["money"].get<float>(), money + game::TutorialRewardMoney);
}

// The tutorial played by a player's input alone, from the title through the busy town's level, a
// home raised to medium density, middle schools and the mid-tech industry they bring, to the
// research lab's upgrade: all forty steps finished by what their windows ask, each paid once
// through its command, and the tutorial switched off; the journal of the run, played from the city
// as it opened, ends on the run's city.
TEST_F(FirstCitySession, ThePlayersInputAloneTakesTheWholeTutorialAndItsJournalReplaysIt) {
    const std::string script = ScriptText("tutorial_whole.txt");
    ASSERT_FALSE(script.empty());
    const std::string journal = (folder_ / "whole-journal.txt").string();
    const Dump played = Play(script, "tutorial-whole.json", false, {"--lang", "EN", "--journal", journal},
                             "0.016666666666666666");
    ASSERT_TRUE(played.city.is_object());

    const auto text = engine::ReadFileText(journal);
    ASSERT_TRUE(text);
    const auto count = [&](const std::string& line) {
        size_t n = 0;
        for (size_t at = text->find(line); at != std::string::npos; at = text->find(line, at + 1)) ++n;
        return n;
    };
    const std::vector<windows::TutorialStep> steps = windows::AddAllTutorial(false);
    ASSERT_EQ(steps.size(), 40u);
    for (const windows::TutorialStep& step : steps) {
        EXPECT_EQ(count(" tutorial-step " + step.Name + "\n"), 1u) << step.Name;
    }
    EXPECT_NE(text->find(" tutorial off\n"), std::string::npos);
    // The player's own hand: the city hall on the marked plot, a contract, a level, a research.
    for (const char* line : {" city-hall 927\n", " contract sign Water export\n", " level-up\n", " research ExChange\n"}) {
        EXPECT_NE(text->find(line), std::string::npos) << line;
    }
    const auto [last, refused] = Replayed(journal, "EN");
    EXPECT_EQ(refused, "");
    EXPECT_EQ(last["playHash"], played.city["playHash"]);
    EXPECT_EQ(last["money"].get<float>(), played.city["money"].get<float>());
    for (const char* shot : {"tut-4-cityhall.png", "tut-6-window.png", "tut-19-window.png", "tut-35-window.png", "tut-36-window.png",
                             "tut-38-window.png", "tut-40-window.png", "tut-end.png"}) {
        EXPECT_TRUE(std::filesystem::exists(shots_ / shot)) << shot;
    }
}

}  // namespace
}  // namespace veltrane::app
