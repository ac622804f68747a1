/*
 * Feeds key and mouse events into a built game scene and checks which hooks the input component
 * calls. The fixture fills the hook table with recorders that append a name, and an argument if
 * there is one, to a shared log; hooks that ask a question are answered from a table of named
 * flags. A test sets flags, sends events frame by frame and compares the log, which its helpers
 * clear before a new gesture. Since the hooks only record, opening a window changes no flag, and a
 * test has to set that state itself.
 */
#include "construction/construction_state.h"
#include "construction/construction_verbs.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/key_names.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "kit/kit.h"
#include "map/grid_geometry.h"
#include "startup/asset_files.h"
#include "startup/game_scene_input.h"
#include "startup/headless_city_run.h"
#include "startup/load_map_manager.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"
#include "state/game_scene_flags.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

using engine::InputEvent;
using engine::Key;
using engine::KeyEvent;
using engine::MouseButton;
using engine::MouseButtonEvent;

// Builds a new city on the named map. If the map cannot be decoded, an empty one takes its place,
// so the optional is not dereferenced while empty.
state::GameData CityOnSystemMap1() {
    std::optional<Bytes> bytes = ReadAssetResource(SystemMapResource("System_Map1"));
    EXPECT_TRUE(bytes);
    MapLoad load = MapIOManager::LoadMapFile(bytes ? *bytes : Bytes{}, "System_Map1");
    state::GameData city;
    city.mapData = MapDataFromFile(load.map ? *load.map : map::MapFile{});
    city.MapSize = city.mapData->Size;
    return city;
}

// A built game scene with the input loop and every hook it calls recorded by name.
struct InputFixture {
    HeadlessCityRun run{CityOnSystemMap1()};
    // What the hooks recorded, in the order of the calls. A hook with an argument is logged as
    // name, space and argument, such as "Open GDPWindow".
    std::vector<std::string> calls;
    GameSceneInput* input = nullptr;
    // Answers for the asking hooks. Questions about a window use the keys "current NAME" and
    // "shown NAME"; a name that was not set reads as false, because looking it up inserts it.
    std::map<std::string, bool> states;

    InputFixture() {
        GameSceneInputHooks& h = run.Context().Get<GameSceneInputHooks>();
        const auto record = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
        const auto recordArg = [this](std::string name) {
            return [this, name](std::string_view arg) { calls.push_back(name + " " + std::string(arg)); };
        };
        const auto recordTile = [this](std::string name) {
            return [this, name](const state::TileData& tile) { calls.push_back(name + " " + std::to_string(tile.ID)); };
        };
        // Reads the flag when the hook is called and not when it is installed, so a test can
        // change an answer between two frames.
        const auto query = [this](std::string name) { return [this, name] { return states[name]; }; };
        h.AddGameSpeed = record("AddGameSpeed");
        h.MinusGameSpeed = record("MinusGameSpeed");
        h.PauseGame = record("PauseGame");
        h.SwitchGridBoard = record("SwitchGridBoard");
        h.SwitchCityView = record("SwitchCityView");
        h.MoveToGovLocation = record("MoveToGovLocation");
        h.PeopleSayConfirm = record("PeopleSayConfirm");
        h.AlertConfirm = record("AlertConfirm");
        h.OpenMayorScoreLayer = record("OpenMayorScoreLayer");
        h.RedrawAllTiles = record("RedrawAllTiles");
        h.MoveTile = record("MoveTile");
        h.RebuildTile = record("RebuildTile");
        h.DestoryTile = record("DestoryTile");
        h.ClickConfirmGuihua = record("ClickConfirmGuihua");
        h.SwitchDisplayLayerInfo = recordArg("Layer");
        h.OpenWindow = recordArg("Open");
        h.CloseWindow = recordArg("Close");
        // Escape and the other ways back share this hook, and the log tells them apart by the flag
        // passed in.
        h.BackAction = [this](bool escape) { calls.push_back(escape ? "Back escape" : "Back"); };
        h.IsCurrentPage = [this](std::string_view name) { return states["current " + std::string(name)]; };
        h.IsWindowShown = [this](std::string_view name) { return states["shown " + std::string(name)]; };
        for (const char* name : {"PeopleSayOpen", "AlertOpen", "InfoPageCurrent", "IsInGuihua", "RenameOpen", "WatchModeOpen",
                                 "IsNewReport", "InMoveWindow", "InSelectRangeWindow", "BatchMoveOpen"}) {
            states[name] = false;
        }
        h.PeopleSayOpen = query("PeopleSayOpen");
        h.AlertOpen = query("AlertOpen");
        h.InfoPageCurrent = query("InfoPageCurrent");
        h.IsInGuihua = query("IsInGuihua");
        h.RenameOpen = query("RenameOpen");
        h.WatchModeOpen = query("WatchModeOpen");
        h.IsNewReport = query("IsNewReport");
        h.InMoveWindow = query("InMoveWindow");
        h.InSelectRangeWindow = query("InSelectRangeWindow");
        h.BatchMoveOpen = query("BatchMoveOpen");
        h.ShowGridWindow = recordTile("GridWindow");
        h.CtrlDensityUp = recordTile("CtrlDensityUp");
        h.ActiveBluePrint = recordTile("ActiveBluePrint");
        h.SetMoveTarget = recordTile("MoveTarget");
        h.SelectRangeTile = recordTile("SelectRange");
        // A constructor cannot hold an ASSERT, so a failed build is recorded here and the
        // constructor goes on.
        EXPECT_EQ(run.Build(), std::nullopt);
        input = &run.Engine().CreateObject("GameSceneInput").AddComponent<GameSceneInput>();
        // One frame without events lets the new component run before the first input of a test.
        Frame({});
    }

    void Frame(std::vector<InputEvent> events) { run.Engine().RunFrame(events, HeadlessCityRun::kFrameStep); }
    // Presses and releases a key in two frames and gives a copy of what was logged over both. Held
    // keys go down ahead of the key itself, so a modifier is already in force when it arrives.
    // Inside this struct the plain name Key means this method, which is why the type is written
    // engine::Key.
    std::vector<std::string> Key(engine::Key key, std::initializer_list<engine::Key> held = {}) {
        calls.clear();
        std::vector<InputEvent> down;
        for (engine::Key h : held) down.push_back(KeyEvent{h, true});
        down.push_back(KeyEvent{key, true});
        Frame(down);
        std::vector<InputEvent> up{KeyEvent{key, false}};
        for (engine::Key h : held) up.push_back(KeyEvent{h, false});
        Frame(up);
        return calls;
    }
    // Gives the pointer position for a cell. Without a main camera, the tile's world position is
    // used unchanged.
    engine::Vec2 ScreenOf(map::Cell cell) {
        return run.Engine().MainCamera() ? run.Engine().MainCamera()->WorldToScreenPoint(map::TilePosition(cell))
                                         : map::TilePosition(cell);
    }
};

using Calls = std::vector<std::string>;

TEST(GameSceneInput, EachKeyDoesWhatItsBindingSays) {
    InputFixture f;
    struct Case {
        engine::Key key;
        Calls calls;
        // The flags that are true for this case; the others are off.
        std::vector<std::string> on = {};
    };
    // A key may have several rows, one for each state that changes its meaning. Where two states
    // hold at once the row fixes which wins: with both PeopleSayOpen and AlertOpen set, Space
    // confirms the first and leaves the alert alone.
    const std::vector<Case> cases = {
        {Key::Plus, {"AddGameSpeed"}},
        {Key::KeypadPlus, {"AddGameSpeed"}},
        {Key::Equals, {"AddGameSpeed"}},
        {Key::Minus, {"MinusGameSpeed"}},
        {Key::KeypadMinus, {"MinusGameSpeed"}},
        {Key::Space, {"PauseGame"}},
        {Key::Space, {"PeopleSayConfirm"}, {"PeopleSayOpen", "AlertOpen"}},
        {Key::Space, {"AlertConfirm"}, {"AlertOpen"}},
        {Key::F, {"Open CityBalanceWindow"}},
        {Key::F, {"Close CityBalanceWindow"}, {"current CityBalanceWindow"}},
        {Key::B, {"SwitchGridBoard"}},
        {Key::I, {"SwitchCityView"}},
        {Key::L, {"MoveToGovLocation"}},
        {Key::J, {"Layer LandPrice"}},
        {Key::M, {"OpenMayorScoreLayer"}},
        {Key::Q, {}},
        {Key::Q, {"MoveTile"}, {"InfoPageCurrent"}},
        {Key::E, {}},
        {Key::E, {"RebuildTile"}, {"InfoPageCurrent"}},
        {Key::G, {"Open GDPWindow"}},
        {Key::G, {"DestoryTile"}, {"InfoPageCurrent"}},
        {Key::Return, {}},
        {Key::KeypadEnter, {"ClickConfirmGuihua"}, {"IsInGuihua"}},
        {Key::R, {"Open ResearchWindow"}},
        {Key::Z, {"Open RangeWindow"}},
        {Key::Z, {"Close RangeWindow"}, {"current RangeWindow"}},
        {Key::C, {"Open AchieveWindow"}},
        {Key::T, {"Open TradeCenterWindow"}},
        {Key::P, {"Open ReportWindow"}},
        {Key::X, {"RedrawAllTiles"}},
        {Key::Escape, {"Back escape"}},
        {Key::Escape, {"Close SettingWindow"}, {"shown SettingWindow", "current SettingWindow"}},
        // The settings or the saves over the menu: back to the menu.
        {Key::Escape, {"Back"}, {"shown SettingWindow", "current GameSettingWindow"}},
        {Key::Backspace, {"Back"}},
        {Key::Backspace, {}, {"BatchMoveOpen"}},
        {Key::O, {"Open IndustryOverviewWindow"}},
        {Key::Digit1, {}},
        // The rename window lets through only the speed and pause keys.
        {Key::F, {}, {"RenameOpen"}},
        {Key::Space, {"PauseGame"}, {"RenameOpen"}},
        {Key::Plus, {}, {"IsNewReport"}},
    };
    for (const Case& c : cases) {
        // Clears the flags of the previous case, including the "current" and "shown" entries that
        // lookups have added since. A flag left on would change the meaning of the next key.
        for (auto& [name, on] : f.states) on = false;
        for (const std::string& name : c.on) f.states[name] = true;
        EXPECT_EQ(f.Key(c.key), c.calls) << engine::KeyName(c.key) << " with " << (c.on.empty() ? "" : c.on.front());
    }
}

TEST(GameSceneInput, XFlipsTheFlatMapAndWritesTheSettings) {
    InputFixture f;
    // The starting value is copied first and the new one compared with it, so the test does not
    // depend on which view is the default.
    const bool before = f.run.Manager().SysData().Is2DMap;
    f.Key(Key::X);
    EXPECT_NE(f.run.Manager().SysData().Is2DMap, before);
}

TEST(GameSceneInput, EscapeWithTheEscapeOptionOpensTheMenuAndClosesItWhenShown) {
    InputFixture f;
    // With this option on, Escape opens the settings where it would otherwise go back, as the
    // "Back escape" row of the key table shows.
    f.run.Manager().SysData().ESCOnlySetting = true;
    EXPECT_EQ(f.Key(Key::Escape), (Calls{"Open SettingWindow"}));
    // The recording hook opened nothing, so the window is declared shown and current by hand
    // before the second press.
    f.states["shown SettingWindow"] = true;
    f.states["current SettingWindow"] = true;
    EXPECT_EQ(f.Key(Key::Escape), (Calls{"Close SettingWindow"}));
}

TEST(GameSceneInput, AClickGivesTheOneTileUnderThePointerAndAHoldOrAQuickClickNone) {
    InputFixture f;
    // Moves the pointer, presses modifiers and then the button in one frame, waits the given
    // number of empty frames, and releases the button. The modifiers come up in later frames, so
    // they are still held when the click is completed.
    auto click = [&f](engine::Vec2 at, int heldFrames, std::initializer_list<engine::Key> keys = {}) {
        f.calls.clear();
        std::vector<InputEvent> down{engine::MouseMoveEvent{at}};
        for (engine::Key k : keys) down.push_back(KeyEvent{k, true});
        down.push_back(MouseButtonEvent{MouseButton::Left, true, at});
        f.Frame(down);
        for (int i = 0; i < heldFrames; ++i) f.Frame({});
        f.Frame({MouseButtonEvent{MouseButton::Left, false, at}});
        for (engine::Key k : keys) f.Frame({KeyEvent{k, false}});
        return f.calls;
    };
    const auto& map = *f.run.City().mapData;
    const state::Ref<state::TileData> tile = map.ReturnTileByXY(std::vector<int32_t>{0, 0});
    const std::string id = std::to_string(tile->ID);
    const engine::Vec2 at = f.ScreenOf({0, 0});
    // Two frames between press and release make an ordinary click; the 30 frames used further down
    // last half a second and turn the same gesture into a long press.
    EXPECT_EQ(click(at, 2), (Calls{"GridWindow " + id}));
    EXPECT_EQ(f.run.Context().Get<GameSceneInputState>().MouseInXY, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(click(at, 30), Calls{}) << "a hold of half a second is a long press";
    EXPECT_EQ(click(at, 2, {Key::LeftControl}), (Calls{"CtrlDensityUp " + id}));
    // With Control held, the tile's blueprint flag decides between activating it and raising its
    // density. Either Control key will do.
    tile->IsBlueprint = true;
    EXPECT_EQ(click(at, 2, {Key::RightControl}), (Calls{"ActiveBluePrint " + id}));
    tile->IsBlueprint = false;
    // A switch was just clicked: the map waits half a second.
    GameSceneInputState& state = f.run.Context().Get<GameSceneInputState>();
    // Setting the time to now makes the coming click fall within the wait. Below, the time is put
    // 0.6 seconds back instead, which is past the half second without any frames having to run.
    state.lastClickTime = f.run.Engine().Clock().Time();
    EXPECT_EQ(click(at, 2), Calls{});
    state.lastClickTime = f.run.Engine().Clock().Time() - 0.6;
    EXPECT_EQ(click(at, 2), (Calls{"GridWindow " + id}));
    // Halfway between two tiles: one of them, once.
    const engine::Vec2 border = (f.ScreenOf({0, 0}) + f.ScreenOf({1, 0})) * 0.5f;
    // Either neighbour would be right at the midpoint, so the number of calls is checked and not
    // the tile.
    EXPECT_EQ(click(border, 2).size(), 1u);
}

// A window's panel away from the tile: a press or a release on it is the window's.
TEST(GameSceneInput, AClickIsTheMapsOnlyWhenItsPressAndItsReleaseAreBothOverTheMap) {
    InputFixture f;
    engine::Engine& engine = f.run.Engine();
    engine::Object& window = kit::Node(engine, kit::Canvas(engine), "SomeWindow");
    // The tag marks the node as a window, and the opaque panel below it gives the pointer
    // something to hit.
    window.SetTag(std::string(kit::kWindowTag));
    const engine::Object& bg = kit::Fill(engine, window, "Bg", {1, 1}, {0, 0}, {300, 300}, {1, 1, 1, 1});
    f.Frame({});
    const engine::Rect rect = bg.GetComponent<engine::ui::RectTransform>()->ScreenRect();
    const engine::Vec2 panel{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const engine::Vec2 tile = f.ScreenOf({0, 0});
    // If the panel covered the tile, presses meant for the map would land on the window and the
    // cases below would test nothing.
    ASSERT_FALSE(rect.Contains(tile));
    const auto press = [&f](bool down, engine::Vec2 at) {
        f.Frame({engine::MouseMoveEvent{at}, MouseButtonEvent{MouseButton::Left, down, at}});
    };
    // The log is cleared once for the whole sequence. The first two gestures must leave it empty,
    // so the single call at the end belongs to the last one.
    f.calls.clear();
    press(true, tile);
    press(false, panel);
    EXPECT_EQ(f.calls, Calls{}) << "released on the window";
    // The press on the panel must replace what the earlier press on the tile left behind;
    // otherwise this release over the map could be taken for the end of that click.
    press(true, panel);
    press(false, tile);
    EXPECT_EQ(f.calls, Calls{}) << "pressed on the window, with the release before it over the window too";
    press(true, tile);
    press(false, tile);
    EXPECT_EQ(f.calls.size(), 1u) << "pressed and released on the map";
}

TEST(GameSceneInput, InMoveModeAClickPicksTheTargetOrSaysWhyNot) {
    InputFixture f;
    // The fixture leaves this hook unset. The tile it names is the one being moved, against which
    // a clicked target is compared.
    f.run.Context().Get<GameSceneInputHooks>().SelectedTile = [&f]() -> const state::TileData* {
        return f.run.City().mapData->ReturnTileByXY(std::vector<int32_t>{0, 0}).get();
    };
    f.states["InMoveWindow"] = true;
    const auto click = [&f](map::Cell cell) {
        f.calls.clear();
        const engine::Vec2 at = f.ScreenOf(cell);
        f.Frame({engine::MouseMoveEvent{at}, MouseButtonEvent{MouseButton::Left, true, at}});
        f.Frame({MouseButtonEvent{MouseButton::Left, false, at}});
        return f.calls;
    };
    EXPECT_EQ(click({0, 0}), Calls{}) << "the source tile itself";
    const auto& map = *f.run.City().mapData;
    const state::Ref<state::TileData> source = map.ReturnTileByXY(std::vector<int32_t>{0, 0});
    // A tile of the same terrain as the source, and one of another.
    state::Ref<state::TileData> same, other;
    for (const auto& tile : *map.TileDataList) {
        // The source has its own terrain, so without this skip it could be chosen as the target of
        // the same terrain.
        if (tile->ID == source->ID) continue;
        if (!same && tile->TerrainType == source->TerrainType) same = tile;
        if (!other && tile->TerrainType != source->TerrainType) other = tile;
    }
    ASSERT_TRUE(same && other);
    // Each refused click logs nothing: first a tile of other terrain, then one of the right
    // terrain that is under construction. With the construction flag cleared, that same tile is
    // accepted, so the flag alone made the difference.
    EXPECT_EQ(click({int(other->CorX), int(other->CorY)}), Calls{});
    same->IsBuilding = true;
    EXPECT_EQ(click({int(same->CorX), int(same->CorY)}), Calls{});
    same->IsBuilding = false;
    EXPECT_EQ(click({int(same->CorX), int(same->CorY)}), (Calls{"MoveTarget " + std::to_string(same->ID)}));
}

TEST(GameSceneInput, TheRightButtonGoesBackUnlessTheUnnamedCityIsBeingNamed) {
    InputFixture f;
    const auto right = [&f] {
        f.calls.clear();
        f.Frame({MouseButtonEvent{MouseButton::Right, true, {10, 10}}});
        f.Frame({MouseButtonEvent{MouseButton::Right, false, {10, 10}}});
        return f.calls;
    };
    f.run.City().HaveNameCity = false;
    f.states["RenameOpen"] = true;
    EXPECT_EQ(right(), Calls{});
    // The rename window is still open; the city having a name is the one thing that changed, and
    // it lets the back action through.
    f.run.City().HaveNameCity = true;
    EXPECT_EQ(right(), (Calls{"Back"}));
}

// While a demolish-all run goes on no key acts and the back action is refused, whatever window
// is open; once the run has ended they act again.
TEST(GameSceneInput, ADemolishAllRunHoldsEveryKeyAndTheBackAction) {
    InputFixture f;
    game::CommandVerbs verbs;
    construction::RegisterConstructionVerbs(verbs);
    // Parses and runs one line and gives "" on success. A refusal's key and detail are joined, so
    // a failed assertion prints both.
    const auto command = [&](const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        game::CommandParse parsed = verbs.Parse(words);
        if (auto* reason = std::get_if<std::string>(&parsed)) return *reason;
        const auto refusal = game::RunCommand(f.run.Context(), *std::get<std::unique_ptr<game::Command>>(parsed)).refusal;
        return refusal ? refusal->alertKey + refusal->detail : std::string();
    };
    std::vector<int32_t> plain;
    for (const auto& tile : *f.run.City().mapData->TileDataList) {
        if (tile->TerrainType == "Plain" && tile->ResourceType == "None") plain.push_back(tile->ID);
    }
    // Three demolitions a frame: enough zones for the run to outlast every key below.
    constexpr std::size_t kZones = 75;
    // Strictly more, because plain[0] goes to the city hall and the zones use indices 1 to 75.
    ASSERT_GT(plain.size(), kZones);
    ASSERT_EQ(command("city-hall " + std::to_string(plain[0])), "");
    for (std::size_t i = 1; i <= kZones; ++i) ASSERT_EQ(command("zone " + std::to_string(plain[i]) + " LowRes"), "");
    const auto right = [&f] {
        f.calls.clear();
        f.Frame({MouseButtonEvent{MouseButton::Right, true, {10, 10}}});
        f.Frame({MouseButtonEvent{MouseButton::Right, false, {10, 10}}});
        return f.calls;
    };
    const auto destroying = [&f] { return f.run.Context().Get<construction::ConstructionState>().demolishAll.IsDestorying(); };

    ASSERT_EQ(command("demolish-all LowRes"), "");
    for (const Key key : {Key::Space, Key::G, Key::F, Key::X, Key::Escape, Key::Backspace, Key::Plus, Key::R, Key::Z}) {
        // An empty log means that the key reached no hook in either its press or its release
        // frame.
        EXPECT_EQ(f.Key(key), Calls{}) << engine::KeyName(key);
    }
    EXPECT_EQ(right(), Calls{});
    // Had the run ended earlier, the last empty logs would not have been produced by the hold this
    // test is about.
    ASSERT_TRUE(destroying()) << "the run outlasted the keys";
    // Lets the remaining zones go; the bound keeps a run that does not end from looping for ever,
    // and the assertion after it reports that case.
    for (int frame = 0; destroying() && frame < 100; ++frame) f.Frame({});
    ASSERT_FALSE(destroying());
    // The same keys and button that were held back now give their ordinary calls, so the hold ends
    // with the run and needs no other reset.
    EXPECT_EQ(f.Key(Key::G), (Calls{"Open GDPWindow"}));
    EXPECT_EQ(f.Key(Key::Space), (Calls{"PauseGame"}));
    EXPECT_EQ(right(), (Calls{"Back"}));
}

}  // namespace
}  // namespace veltrane::startup
