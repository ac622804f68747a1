/*
 * Takes the start-up flow through its decisions: the save to continue, the scene after the
 * author's, the privacy consent, the map list, the difficulty and the tile under a point. Most
 * rules are called directly with small tables of cases. The two confirmations run on a FlowFixture
 * instead: the test puts the player's choice into the context's MapChooseState and
 * DifficultyWindowState, calls the confirming function, then reads GameSceneSetup, the game
 * manager and the recorded scene names. The choice has to be in the context before the call,
 * because the confirming functions take nothing but the context.
 */
#include "engine/preferences.h"
#include "game/game_context.h"
#include "game/game_manager.h"
#include "startup/cover_manager.h"
#include "startup/difficulty_window.h"
#include "startup/game_scene_input.h"
#include "startup/game_scene_manager.h"
#include "startup/load_map_manager.h"
#include "startup/map_choose.h"
#include "startup/map_template.h"
#include "startup/platform_manager.h"
#include "startup/privacy_window.h"
#include "startup/scene_names.h"
#include "support/map_files.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::startup {
namespace {

// The entry carries a SaveDate and no other field. Dates are raw UTC ticks, so the tests can order
// saves with small numbers such as 100 and 300.
state::SaveIndexEntry SavedAt(std::int64_t ticks) {
    state::SaveIndexEntry entry;
    (*entry).insert_or_assign("SaveDate", state::SaveIndexValue(state::DateTime{ticks, state::DateTime::Kind::Utc}));
    return entry;
}

// Save2 and Save3 share the latest date, 300, and Save2 wins because a later entry must be
// strictly newer to replace the best so far. The entry named Odd has no SaveDate and must neither
// win nor stop the search.
TEST(CoverManager, ContinueTakesTheLatestSaveAndOfEqualDatesTheEarlierEntry) {
    state::Map<std::string, state::SaveIndexEntry> index;
    // With no saves the answer is an empty optional, which a caller can tell apart from a file
    // name.
    EXPECT_EQ(NewestSave(index), std::nullopt);
    (*index).insert_or_assign("Save1_msgpack.gz", SavedAt(100));
    (*index).insert_or_assign("Save2_msgpack.gz", SavedAt(300));
    (*index).insert_or_assign("Save3_msgpack.gz", SavedAt(300));
    (*index).insert_or_assign("Save4_msgpack.gz", SavedAt(200));
    (*index).insert_or_assign("Odd", state::SaveIndexEntry{});
    EXPECT_EQ(NewestSave(index), "Save2_msgpack.gz");
}

TEST(CoverManager, TheLogoIsTheLanguagesOwnAndGeneralUsesTheEnglishOne) {
    EXPECT_EQ(CoverLogoSprite("General"), "Cover/LogoEN");
    EXPECT_EQ(CoverLogoSprite("JP"), "Cover/LogoJP");
    EXPECT_EQ(CoverLogoSprite("SC"), "Cover/LogoSC");
}

TEST(PlatformManager, TheFirstSceneGoesOnByTheBuildsSwitches) {
    struct Case {
        bool tapTap, mobile, inDevelopment;
        std::string_view next;
    };
    // The switches stand in the order tapTap, mobile, inDevelopment. The last two rows differ only
    // in inDevelopment, so they show that this switch alone turns the login scene into the cover.
    const Case cases[] = {
        {false, false, false, kCoverScene},   // a desktop build never shows the consent
        {false, true, false, kPrivacyScene},  // mobile outside the store builds asks for consent
        {true, true, true, kCoverScene},      // a store build run from the build tree skips the login
        {true, true, false, kTaptapScene},
    };
    for (const Case& c : cases) {
        PlatformManager platform;
        platform.IsTapTapPlatform = c.tapTap;
        platform.IsMobile = c.mobile;
        EXPECT_EQ(SceneAfterAuthor(platform, c.inDevelopment), c.next) << c.tapTap << c.mobile << c.inDevelopment;
    }
    // The second half goes through SetUpPlatform, which works out the platform from switches
    // already in the context. ForceMobile and IsTapTapPlatform therefore have to be set before the
    // call. ForceMobile is what makes the result mobile when the tests run on a desktop.
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    context.Get<PlatformManager>().ForceMobile = true;
    context.Get<PlatformManager>().IsTapTapPlatform = true;
    SetUpPlatform(context, false);
    EXPECT_TRUE(context.Get<PlatformManager>().IsMobile);
    EXPECT_EQ(context.Get<PlatformManager>().userType, UserType::ChinaMobile);
    // The answer must also reach PlatformSwitches, a separate object in the context, or the two
    // would disagree about being mobile.
    EXPECT_TRUE(context.Get<game::PlatformSwitches>().IsMobile);
}

TEST(PrivacyWindow, TheConsentIsKeptInTheStoreOnlyOnceAgreed) {
    const auto file = map::test::ScratchFolder("privacy") / std::string(engine::kPreferencesFileName);
    {
        // The inner block ends the life of the first Preferences before a second one opens the
        // same file. The agreement read afterwards therefore comes from the stored file and not
        // from memory.
        engine::Preferences preferences(file);
        EXPECT_FALSE(HasAgreedToPrivacy(preferences));
        EXPECT_EQ(SavePrivacyAgreement(preferences), std::nullopt);
    }
    engine::Preferences again(file);
    EXPECT_TRUE(HasAgreedToPrivacy(again));
    EXPECT_EQ(again.GetInt(kPrivacyAgreedKey), 1);
}

// Registries with built-in and player maps of the three sizes.
struct Registries {
    LoadMapManager maps;
    // The maps are added out of size order on purpose: System_Map3 has size 4 and comes before
    // Player_Map2 with size 3. A list that merely kept the order of adding would fail the filter
    // test.
    Registries() {
        for (const auto& [name, size] : std::vector<std::pair<std::string, int>>{
                 {"System_Map1", 2}, {"System_Map2", 3}, {"Player_Map1", 2}, {"System_Map3", 4}, {"Player_Map2", 3}}) {
            maps.AddMapData(std::make_shared<map::MapFile>(map::test::SeaMap(size, name)));
        }
        // Called once, after the last map is added and before a test asks for lines.
        maps.LoadFinish();
    }
    // Reduces the filtered lines to their file names, so one vector comparison checks both which
    // maps are listed and their order.
    std::vector<std::string> Names(std::string_view size, std::string_view belong) const {
        std::vector<std::string> names;
        for (const MapChooseLine& line : MapChooseLines(maps, size, belong)) names.push_back(line.fileName);
        return names;
    }
};

// Player_Map2 is added last yet is listed fourth, ahead of System_Map3, because size 3 comes
// before size 4. "Mid" selects the maps of size 2. "Huge" with "Player" is empty, as the only map
// of size 4 is a System one.
TEST(MapChoose, TheFiltersListBySizeThenOriginInRegistryOrder) {
    Registries r;
    EXPECT_EQ(r.Names("All", "All"),
              (std::vector<std::string>{"System_Map1", "Player_Map1", "System_Map2", "Player_Map2", "System_Map3"}));
    EXPECT_EQ(r.Names("Mid", "All"), (std::vector<std::string>{"System_Map1", "Player_Map1"}));
    EXPECT_EQ(r.Names("All", "Player"), (std::vector<std::string>{"Player_Map1", "Player_Map2"}));
    EXPECT_TRUE(r.Names("Huge", "Player").empty());
}

TEST(MapChoose, AFilterChangeSelectsTheFirstLineAndAReturnSelectsTheMapChosenBefore) {
    Registries r;
    MapChooseState state;
    std::vector<MapChooseLine> lines = MapChooseLines(r.maps, "All", "All");
    EXPECT_EQ(InitialSelection(state, lines), 0);
    SelectLine(state, lines, 3);
    EXPECT_EQ(state.SelectFileName, "Player_Map2");
    EXPECT_EQ(state.SelectIndex, 3);
    EXPECT_EQ(InitialSelection(state, lines), 3);
    // The "Large" list is System_Map2 and Player_Map2, so the map chosen before is still in it, at
    // index 1. The expected 0 shows that changing a filter drops the old choice instead of looking
    // it up again.
    SwitchMapSize(state, "Large");
    lines = MapChooseLines(r.maps, state.MapSizeSelect, state.MapBelongSelect);
    EXPECT_EQ(InitialSelection(state, lines), 0);
    SwitchMapBelong(state, "Player");
    SwitchMapSize(state, "Huge");
    // The lines have to be built again after a switch, since MapChooseLines takes the filters as
    // arguments and the old vector does not follow the state.
    lines = MapChooseLines(r.maps, state.MapSizeSelect, state.MapBelongSelect);
    EXPECT_EQ(InitialSelection(state, lines), -1) << "an empty list selects nothing";
}

// Up from 0 of 5 gives 4 and down from 4 gives 0. With both keys held at 2 the result is 1, so up
// is taken. An empty list and a frame without keys both give -1, which means no move and must not
// be used as an index.
TEST(MapChoose, ArrowKeysWrapAroundAndUpWins) {
    struct Case {
        int index, count;
        bool up, down;
        int next;
    };
    for (const Case& c : {Case{0, 5, true, false, 4}, Case{4, 5, false, true, 0}, Case{2, 5, true, true, 1},
                          Case{2, 5, false, true, 3}, Case{0, 0, true, false, -1}, Case{1, 5, false, false, -1}}) {
        EXPECT_EQ(ArrowStep(c.index, c.count, c.up, c.down), c.next) << c.index << " of " << c.count;
    }
}

TEST(MapChoose, SizesHaveTheirTilesAndNames) {
    EXPECT_EQ(MapSizeTileCount(2), 1207);
    EXPECT_EQ(MapSizeTileCount(3), 1701);
    EXPECT_EQ(MapSizeTileCount(4), 2375);
    EXPECT_EQ(ReturnStrMapSize(2), "中");
    EXPECT_EQ(ReturnStrMapSize(4), "巨大");
    // A size outside the known ones falls back to the name for small instead of failing.
    EXPECT_EQ(ReturnStrMapSize(7), "小");
    const map::MapFile map = map::test::SeaMap(2, "System_Map1");
    // The translator wraps its key in angle brackets, which makes visible what passes through it:
    // the size name comes back as "<中>", while the row's label and the tile count stay bare.
    const auto facts = MapFacts(map, [](std::string_view key) { return "<" + std::string(key) + ">"; });
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(facts.size(), 8u);
    EXPECT_EQ(facts[0], (std::pair<std::string, std::string>{"地图规模", "<中>"}));
    EXPECT_EQ(facts[1], (std::pair<std::string, std::string>{"总地块", "1207"}));
    EXPECT_EQ(facts[4].first, "海洋");
}

// A context with a game manager whose scene loads are recorded.
struct FlowFixture : game::GameNotices, game::SceneLoader, game::ScreenCapture {
    // Each fixture owns its own context, so choices and settings made in one case cannot carry
    // over to the next through it.
    game::GameContext context{veltrane::testing::PartsUnderTest()};
    std::vector<std::string> scenes;
    std::vector<std::string> alerts;

    FlowFixture() {
        // The fixture itself serves as all three interfaces, and they are attached before
        // StartGameManager so that calls made during start-up would already arrive here. The
        // context refers to this object, so the fixture must stay where it is while the context is
        // in use.
        context.Attach<game::GameNotices>(*this);
        context.Attach<game::SceneLoader>(*this);
        context.Attach<game::ScreenCapture>(*this);
        game::GameManagerSetup setup;
        // A scratch folder keeps the game manager's files away from a player's real data.
        setup.dataFolder = map::test::ScratchFolder("scene-flow");
        game::StartGameManager(context, setup);
    }
    void Alert(std::string_view key, std::string_view) override { alerts.emplace_back(key); }
    void OneTimeNotice(std::string) override {}
    void AutoSaveEventEnded() override {}
    void ShowNoQuitNotice(bool) override {}
    // Only the name is recorded and no scene starts, so a test sees the context just as the
    // confirming function left it.
    void LoadScene(std::string_view name) override { scenes.emplace_back(name); }
    std::optional<engine::Image> Capture() override { return std::nullopt; }
};

// System_Map1 skips the difficulty window only while HaveEnterTutorial is false. The second case
// changes just that flag and the third just the map, so both conditions are shown to be needed.
TEST(MapChoose, TheTutorialMapGoesStraightToLoadingOnlyBeforeItsFirstGame) {
    struct Case {
        std::string map;
        bool entered;
        ChooseMapResult result;
    };
    for (const Case& c : {Case{"System_Map1", false, ChooseMapResult::Loading},
                          Case{"System_Map1", true, ChooseMapResult::DifficultyWindow},
                          Case{"System_Map2", false, ChooseMapResult::DifficultyWindow}}) {
        FlowFixture f;
        game::GameManagerOf(f.context).SetConfirmLoadGame(true);  // a save loaded earlier in the run
        game::SettingsOf(f.context).HaveEnterTutorial = c.entered;
        MapChooseState& choice = f.context.Get<MapChooseState>();
        choice.SelectFileName = c.map;
        choice.SelectedMapData = std::make_shared<map::MapFile>(map::test::SeaMap(2, c.map));
        // Set to 1 so that the -1 expected in GameSceneSetup cannot be a value copied from the
        // window: the tutorial brings its own difficulty.
        f.context.Get<DifficultyWindowState>().currentDifficulty = 1;
        EXPECT_EQ(ChooseMap(f.context), c.result) << c.map;
        if (c.result == ChooseMapResult::Loading) {
            EXPECT_EQ(f.scenes, (std::vector<std::string>{std::string(kLoadingScene)}));
            EXPECT_EQ(f.context.Get<GameSceneSetup>().currentDifficulty, -1);
            EXPECT_FALSE(game::GameManagerOf(f.context).ConfirmLoadGame()) << "a new city, not the save";
        } else {
            // When the difficulty window is the answer, no scene may be loaded yet; that waits for
            // the window's confirm button.
            EXPECT_TRUE(f.scenes.empty());
        }
    }
}

TEST(Difficulty, ConfirmStartsANewCityOnTheChosenMapAndNothingWithoutOne) {
    FlowFixture f;
    // Without a SelectedMapData the button reports false and loads no scene. The same context is
    // then completed and confirmed, so the refusal leaves it usable.
    EXPECT_FALSE(OnClickConfirmButton(f.context));
    EXPECT_TRUE(f.scenes.empty());
    f.context.Get<MapChooseState>().SelectedMapData = std::make_shared<map::MapFile>(map::test::SeaMap(3, "System_Map2"));
    f.context.Get<DifficultyWindowState>().currentDifficulty = 0;
    // Stands for a save picked earlier. Confirming a new city must clear the name, as checked
    // below.
    game::GameManagerOf(f.context).SetSelectFileName("Save3_msgpack.gz");
    EXPECT_TRUE(OnClickConfirmButton(f.context));
    EXPECT_EQ(f.scenes, (std::vector<std::string>{std::string(kLoadingScene)}));
    const GameSceneSetup& setup = f.context.Get<GameSceneSetup>();
    EXPECT_EQ(setup.currentDifficulty, 0);
    EXPECT_EQ(setup.SelectedMapData->mapFileName, "System_Map2");
    EXPECT_EQ(game::GameManagerOf(f.context).SelectFileName(), "");
    // 2 is not a known difficulty and gives "Error" without needing a translator, hence the null
    // one. For -1 the added exclamation mark proves that the name went through the translator.
    EXPECT_EQ(DifficultyToString(2, nullptr), "Error");
    EXPECT_EQ(DifficultyToString(-1, [](std::string_view k) { return std::string(k) + "!"; }), "容易!");
}

TEST(GameSceneInput, APointOnASharedBorderResolvesToExactlyOneTile) {
    const state::Ref<state::MapData> map = MapDataFromFile(map::test::SeaMap(2, "System_Map1"));
    // The quick data is built before the first lookup, and the test stops here if that fails.
    ASSERT_TRUE(map->GeneraQuickData());
    // Halfway between the tiles of (0, 0) and (1, 0), and between (0, 0) and (0, 1).
    const engine::Vec2 a = map::TilePosition({0, 0});
    const engine::Vec2 b = map::TilePosition({1, 0});
    const engine::Vec2 c = map::TilePosition({0, 1});
    // Two points lie on borders, where two centres are equally near, and two lie on centres, where
    // there is one right answer.
    for (const engine::Vec2 at : {(a + b) * 0.5f, (a + c) * 0.5f, a, b}) {
        const TilePick pick = TileUnderPoint(*map, at);
        ASSERT_TRUE(pick.found);
        const engine::Vec2 centre = map::TilePosition({pick.x, pick.y});
        // No other tile is nearer than the one picked.
        for (const auto& tile : *map->TileDataList) {
            const engine::Vec2 other = map::TilePosition({int(tile->CorX), int(tile->CorY)});
            // At a border point the two distances are equal on paper but may differ by rounding,
            // so 1e-5 is allowed. The check accepts either of the tied tiles, but no tile that is
            // farther away.
            EXPECT_GE(std::hypot(at.x - other.x, at.y - other.y) + 1e-5f, std::hypot(at.x - centre.x, at.y - centre.y));
        }
    }
    EXPECT_EQ(TileUnderPoint(*map, b).x, 1);
    EXPECT_FALSE(TileUnderPoint(*map, {500, 500}).found) << "off the map";
    const float inf = std::numeric_limits<float>::infinity();
    // 1e12 is beyond the range of int, and infinity and NaN have no cell at all; converting such
    // values to an int is undefined in C++. The lookup has to answer not found for them.
    for (const engine::Vec2 far : {engine::Vec2{0, 1e12f}, {-1e12f, 0}, {inf, -inf}, {std::nanf(""), 3}}) {
        EXPECT_FALSE(TileUnderPoint(*map, far).found) << far.x << ", " << far.y;
    }
}

}  // namespace
}  // namespace veltrane::startup
