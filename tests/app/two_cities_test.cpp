// Two cities side by side in one process, each in a game context of its own: nothing one of them
// holds (the running city, its registries, its language, its notices) is seen by the other.
#include "engine/application.h"
#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/block_type_registry.h"
#include "game/game_manager.h"
#include "game/game_manager_component.h"
#include "game/scene_context.h"
#include "localisation/effect_texts.h"
#include "localisation/language_data.h"
#include "map/cover_range_tool.h"
#include "map/effect_range_id_data.h"
#include "tables/block_static_data.h"

#include "support/scratch_folder.h"
#include "support/parts_under_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace veltrane::app {
namespace {

// Records alerts by key and one-time notices by text, so that a test can tell which game raised
// them. The other two callbacks do nothing because no test here looks at them.
class Notices final : public game::GameNotices {
public:
    void Alert(std::string_view key, std::string_view) override { alerts.emplace_back(key); }
    void OneTimeNotice(std::string text) override { notices.push_back(std::move(text)); }
    void AutoSaveEventEnded() override {}
    void ShowNoQuitNotice(bool) override {}
    std::vector<std::string> alerts;
    std::vector<std::string> notices;
};

class Scenes final : public game::SceneLoader {
public:
    void LoadScene(std::string_view name) override { loaded.emplace_back(name); }
    std::vector<std::string> loaded;
};

class Screen final : public game::ScreenCapture {
public:
    // A fixed blank picture lets TakeScreenshot run without a window.
    std::optional<engine::Image> Capture() override { return engine::Image(64, 36); }
};

// One running game: its context, the services it attaches and a city on a blank map.
struct Game {
    // The services are attached before the manager starts, so they are in place for whatever it
    // raises from then on. The language is written to this context's own settings, which
    // LanguageOf follows later, and the city starts last, on a map of the requested size.
    Game(const std::string& language, int32_t size) {
        context.Attach<game::GameNotices>(notices);
        context.Attach<game::SceneLoader>(scenes);
        context.Attach<game::ScreenCapture>(screen);
        game::GameManagerSetup setup;
        setup.dataFolder = folder.Path();
        game::GameManager& manager = game::StartGameManager(context, setup);
        manager.OnSceneCreated("Author");
        game::SettingsOf(context).Language = language;
        state::MapData map;
        map.TileDataListInit(size);
        manager.StartNewCity(map, 0);
    }

    // Members are destroyed in reverse order, so the context, declared last, goes before the
    // folder and the services attached to it. Moving it up would leave it holding services that no
    // longer exist while it is torn down.
    veltrane::testing::ScratchFolder folder;
    Notices notices;
    Scenes scenes;
    Screen screen;
    game::GameContext context{veltrane::testing::PartsUnderTest()};
};

TEST(TwoCities, EachContextKeepsItsOwnCityRegistryLanguageAndNotices) {
    // The two games differ in language and map size on purpose. With equal values, a state shared
    // by mistake would look the same as two separate ones.
    Game english("EN", 2);
    Game german("DE", 4);

    EXPECT_EQ(game::CityOf(english.context).mapData->TileDataList->size(), 1207u);
    EXPECT_EQ(game::CityOf(german.context).mapData->TileDataList->size(), 2375u);

    // The building registry: the same catalogue, but each context's own to rebuild.
    tables::BlockRegistry& englishRegistry = english.context.Get<tables::BlockRegistry>();
    const tables::BlockRegistry& germanRegistry = german.context.Get<tables::BlockRegistry>();
    EXPECT_NE(&englishRegistry, &germanRegistry);
    // Emptying one registry must leave the 8 entries of the other alone. Rebuilding the emptied
    // one then gives the same list again, so both come from one catalogue.
    englishRegistry.EduBuildingList.clear();
    EXPECT_EQ(germanRegistry.EduBuildingList.size(), 8u);
    tables::BlockStaticData::GeneraList(englishRegistry);
    EXPECT_EQ(englishRegistry.EduBuildingList, germanRegistry.EduBuildingList);

    // The city's block-type registry and its cover sets: only the English game scene is ready.
    const map::EffectRangeIDData ranges;
    map::CoverRangeRecalculation covers(ranges);
    english.context.Attach<game::CoverRecalculation>(covers);
    english.context.Get<state::GameSceneFlags>().GameSceneInit = true;
    // Both calls use the same block type with different ids. A shared record would hold 5 and 9
    // together instead of one id for each city.
    game::ChangeBlockTypeRecordDict(english.context, game::CityOf(english.context), "Police", 5, true);
    game::ChangeBlockTypeRecordDict(german.context, game::CityOf(german.context), "Police", 9, true);
    EXPECT_EQ(game::CityOf(english.context).GetBlockTypeRecordList("Police"), std::vector<int32_t>{5});
    EXPECT_EQ(game::CityOf(german.context).GetBlockTypeRecordList("Police"), std::vector<int32_t>{9});

    // The language follows each context's settings, and each records its own missing keys.
    localisation::LanguageData& englishTexts = localisation::LanguageOf(english.context);
    localisation::LanguageData& germanTexts = localisation::LanguageOf(german.context);
    EXPECT_EQ(englishTexts.trans("年(缩写)"), "Y");
    EXPECT_EQ(germanTexts.trans("年(缩写)"), "Jahr");
    // A missing key is returned unchanged and noted in the UnTransText of the context that was
    // asked. The German list stays empty because that context was only asked for a key it has.
    EXPECT_EQ(englishTexts.trans("no such key in any table"), "no such key in any table");
    EXPECT_EQ(englishTexts.UnTransText(), std::vector<std::string>{"no such key in any table"});
    EXPECT_TRUE(germanTexts.UnTransText().empty());
    localisation::RebuildEffectTooltips(english.context);
    localisation::RebuildEffectTooltips(german.context);
    // Both tooltips were rebuilt, German last. If they shared one table, it would hold the German
    // text for both and the two sides would be equal.
    EXPECT_NE(localisation::FacilitiesEffectData::Data(english.context)->Find("BusStation")->effectText,
              localisation::FacilitiesEffectData::Data(german.context)->Find("BusStation")->effectText);

    // Notices and scene loads reach the game that raised them and no other.
    game::GameManager& englishManager = game::GameManagerOf(english.context);
    // Saving takes several steps, which the test drives itself: a file name is chosen, saveGame
    // raises a request, TakeUpSaveRequest accepts it and WriteTakenSave does the writing. With the
    // screenshot after it, the sequence leaves exactly one notice.
    englishManager.SetSelectFileName("Save1");
    englishManager.saveGame();
    ASSERT_TRUE(englishManager.TakeUpSaveRequest());
    englishManager.WriteTakenSave();
    englishManager.TakeScreenshot();
    EXPECT_EQ(english.notices.notices.size(), 1u);
    EXPECT_TRUE(german.notices.notices.empty());
    // The same save name is looked up in the German game's own data folder, where it was not
    // written. The load fails, and the alert goes to that game alone.
    EXPECT_FALSE(game::GameManagerOf(german.context).LoadGameMethod("Save1")) << "the save is the other game's";
    EXPECT_EQ(german.notices.alerts, std::vector<std::string>{std::string(game::save_texts::kLoadFailed)});
    EXPECT_TRUE(english.notices.alerts.empty());
    EXPECT_TRUE(std::filesystem::exists(english.folder.Path() / "PlayerSaveData" / "Save1_msgpack.gz"));
    EXPECT_FALSE(std::filesystem::exists(german.folder.Path() / "PlayerSaveData" / "Save1_msgpack.gz"));
}

TEST(TwoCities, ComponentsReachTheContextOfTheirOwnEngine) {
    // Members are built in the order they are declared, whatever the initialiser list says: the
    // application needs the backend and the engine before it, and the attached part needs the
    // application. Destruction runs the other way, so the application is detached from the context
    // before it goes.
    struct Run {
        explicit Run(Game& game)
            : backend(engine::CreateHeadlessBackend()),
              application(*backend, engine, game.folder.Path(), game.folder.Path()),
              attached(game.context, application) {
            // This link is how a component finds its game: the component belongs to an object of
            // the engine, and the engine points to the context. The Game therefore has to outlive
            // its Run, which the test ensures by declaring the games first.
            engine.SetHosted(&game.context);
        }
        std::unique_ptr<engine::Backend> backend;
        engine::Engine engine;
        engine::Application application;
        game::AttachedPart<engine::Application> attached;
    };
    Game first("EN", 0);
    Game second("SC", 0);
    // Removes what starting the games may have left, so that a folder found below can only come
    // from the component just added. Adding the components one at a time shows that the first does
    // not touch the second game's folder.
    std::filesystem::remove_all(first.folder.Path() / "PlayerSaveData");
    std::filesystem::remove_all(second.folder.Path() / "PlayerSaveData");
    Run one(first);
    Run two(second);
    one.engine.CreateObject("GameManager").AddComponent<game::GameManagerComponent>();
    EXPECT_TRUE(std::filesystem::is_directory(first.folder.Path() / "PlayerSaveData"));
    EXPECT_FALSE(std::filesystem::exists(second.folder.Path() / "PlayerSaveData"));
    two.engine.CreateObject("GameManager").AddComponent<game::GameManagerComponent>();
    EXPECT_TRUE(std::filesystem::is_directory(second.folder.Path() / "PlayerSaveData"));
}

TEST(TwoCities, AComponentWithoutAGameContextIsRefusedLoudly) {
    auto backend = engine::CreateHeadlessBackend();
    engine::Engine engine;
    engine::Object& object = engine.CreateObject("GameManager");
    // Adding the component has to succeed even though the engine has no context set, since this
    // line stands outside the expectation. The exception is due only when the context is asked
    // for.
    auto& component = object.AddComponent<game::GameManagerComponent>();
    EXPECT_THROW(game::ContextOf(component), game::MissingPart);
}

}  // namespace
}  // namespace veltrane::app
