/*
 * Runs saving, loading and starting a city through a manager whose folder, scene changes and
 * alerts are held by a rig. A load has two steps: LoadGameMethod picks the slot and moves to the
 * loading scene, then LoadGame reads the file and fills the city. The tests follow that path for a
 * good save, for damaged ones and for the older form, checking what remains of the slot, the
 * selection and the scene. The last one covers a new city made from a map template.
 */
#include <gtest/gtest.h>

#include "engine/files.h"
#include "game_manager_support.h"
#include "state/save_codec.h"

namespace veltrane::game {
namespace {

using testing::GameManagerRig;
using testing::Snapshot;

// Leaves a real save in the rig's folder for a later manager to read. The slot is named without
// its ending here: "Save1" is found afterwards as "Save1_msgpack.gz".
void SaveCity(GameManagerRig& rig, const char* slot, const char* name) {
    auto manager = rig.Start();
    manager->PlayerGameData().CityName = name;
    manager->PlayerGameData().mapData->TileDataListInit(0);
    manager->SetSelectFileName(slot);
    manager->saveGame();
    GameManagerRig::DayClockPass(*manager);
}

TEST(GameManagerLoad, ASlotIsLoadedThroughTheLoadingScene) {
    GameManagerRig rig;
    SaveCity(rig, "Save1", "Harbour");
    // A new manager on the same rig, so the name "Harbour" can only come back from the file.
    auto manager = rig.Start();
    manager->PlayerGameData().CityName = "Running";
    ASSERT_TRUE(manager->LoadGameMethod("Save1_msgpack.gz"));
    // Only the scene change has happened at this point; the city is read by LoadGame further down.
    EXPECT_EQ(rig.scenes.loaded, std::vector<std::string>{"LoadingScene"});
    EXPECT_TRUE(manager->ConfirmLoadGame());
    // The running city is dropped before the scene changes.
    EXPECT_EQ(manager->PlayerGameData().CityName, "新城市");

    ASSERT_TRUE(manager->LoadGame());
    EXPECT_EQ(manager->PlayerGameData().CityName, "Harbour");
    EXPECT_EQ(manager->PlayerGameData().mapData->TileDataList->size(), 715u);
    EXPECT_EQ(manager->SelectFileName(), "Save1_msgpack.gz");
    EXPECT_TRUE(rig.notices.alerts.empty());
}

// A save that reads, of a city whose tile 3 has an id no tile of its map can have.
std::vector<uint8_t> SaveOfACityThatIsNotOne() {
    state::GameData city;
    city.mapData->TileDataListInit(0);
    (*city.mapData->TileDataList)[3]->ID = 9999;
    // Encoding accepts the wrong id, so the bytes form a proper save and the fault comes to light
    // only when the loaded city is checked.
    state::ByteBuffer file = state::EncodeSave(city);
    return std::vector<uint8_t>(file.data(), file.data() + file.size());
}

TEST(GameManagerLoad, ASaveThatCannotBeReadReturnsToTheMenuAndLeavesTheSlotAsItWas) {
    GameManagerRig rig;
    SaveCity(rig, "Save1", "Harbour");
    // Taken before the loop overwrites the slot, because the truncated case is cut from these
    // bytes.
    const auto good = *engine::ReadFileBytes(rig.SaveFolder() / "Save1_msgpack.gz");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* problem = "";
    };
    // The rows fail at different depths: a stream that breaks off, no bytes, bytes that are not
    // gzip, and a readable save with impossible content.
    const Case cases[] = {
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"empty", {}},
        {"not gzip", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}},
        {"not a city", SaveOfACityThatIsNotOne(), "tile 3 has the id 9999"},
    };
    // The slot's own files, leaving out what the automatic save below writes.
    auto slotFiles = [&] {
        auto files = Snapshot(rig.SaveFolder());
        files.erase("AutoSave_msgpack.gz");
        files.erase("Screenshot_AutoSave.png");
        return files;
    };
    for (const Case& c : cases) {
        ASSERT_EQ(engine::WriteFileAtomically(rig.SaveFolder() / "Save1_msgpack.gz", c.bytes), std::nullopt);
        const auto before = slotFiles();
        // The rig is shared by the cases, so its records are cleared to keep the counts below to a
        // single load.
        rig.notices.alerts.clear();
        rig.scenes.loaded.clear();
        auto manager = rig.Start();
        // Succeeds even for a damaged file, since the content is first read in LoadGame.
        ASSERT_TRUE(manager->LoadGameMethod("Save1_msgpack.gz")) << c.name;
        EXPECT_FALSE(manager->LoadGame()) << c.name;
        ASSERT_EQ(rig.notices.alerts.size(), 1u) << c.name;
        EXPECT_EQ(rig.notices.alerts[0].key, save_texts::kLoadFailed) << c.name;
        EXPECT_NE(rig.notices.alerts[0].reason.find("Save1_msgpack.gz"), std::string::npos) << c.name;
        EXPECT_NE(rig.notices.alerts[0].reason.find(c.problem), std::string::npos) << rig.notices.alerts[0].reason;
        // The loading scene was already entered when the read failed, so the player is sent on to
        // the menu from there.
        EXPECT_EQ(rig.scenes.loaded, (std::vector<std::string>{"LoadingScene", "Cover"})) << c.name;
        EXPECT_FALSE(manager->ConfirmLoadGame()) << c.name;
        EXPECT_EQ(manager->SelectFileName(), "") << c.name;

        // The next save has no slot, so the damaged one is never overwritten by an empty city.
        EXPECT_FALSE(manager->saveGame()) << c.name;
        // The automatic save has files of its own and needs no selected slot, so it may run here
        // without changing the damaged one.
        manager->AutoSave();
        GameManagerRig::DayClockPass(*manager);
        EXPECT_EQ(slotFiles(), before) << c.name;
    }
}

TEST(GameManagerLoad, ASlotOfTheOlderFormCountsAsTakenButCannotBeOpened) {
    GameManagerRig rig;
    auto manager = rig.Start();
    ASSERT_EQ(engine::WriteFileAtomically(rig.SaveFolder() / "Save2", std::string_view("object graph")), std::nullopt);
    // Selected beforehand to show that a refused load keeps the earlier choice.
    manager->SetSelectFileName("Save7");
    EXPECT_FALSE(manager->LoadGameMethod("Save2"));
    ASSERT_EQ(rig.notices.alerts.size(), 1u);
    EXPECT_EQ(rig.notices.alerts[0].key, save_texts::kLegacySave);
    EXPECT_TRUE(rig.scenes.loaded.empty());
    EXPECT_EQ(manager->SelectFileName(), "Save7");

    // Reached another way, the game scene's load refuses it the same way and touches nothing.
    manager->SetSelectFileName("Save2");
    // Setting the name directly goes round the test in LoadGameMethod, so LoadGame has to refuse
    // the old form itself. It also returns to the menu, as the loading scene would otherwise have
    // no city to show.
    EXPECT_FALSE(manager->LoadGame());
    EXPECT_EQ(rig.notices.alerts.back().key, save_texts::kLegacySave);
    EXPECT_EQ(rig.scenes.loaded, std::vector<std::string>{"Cover"});
    EXPECT_EQ(engine::ReadFileText(rig.SaveFolder() / "Save2"), "object graph");

    // A slot with no file at all stays where it is, with a word why.
    EXPECT_FALSE(manager->LoadGameMethod("Save9_msgpack.gz"));
    EXPECT_EQ(rig.notices.alerts.back().key, save_texts::kLoadFailed);
    // Still the one entry from the refused load above: a missing file causes no scene change.
    EXPECT_EQ(rig.scenes.loaded.size(), 1u);
}

TEST(GameManagerLoad, ANewCityCopiesItsMapTemplate) {
    GameManagerRig rig;
    // Changes a single key and passes others through, so "New City" proves that the name went
    // through the translation.
    rig.setup.translate = [](std::string_view key) {
        return key == save_texts::kNewCityName ? std::string("New City") : std::string(key);
    };
    auto manager = rig.Start();
    manager->SetSelectFileName("Save3");
    state::MapData map;
    map.TileDataListInit(1);
    map.MapFileName = "System_Map2";
    manager->StartNewCity(map, -1);
    state::GameData& city = manager->PlayerGameData();
    EXPECT_EQ(city.CityName, "New City");
    EXPECT_EQ(city.MapSize, 1);
    EXPECT_EQ(city.GameDifficulty, -1);
    EXPECT_FALSE(city.OpenTutorial);
    // The earlier choice of "Save3" is dropped, so saving the new city cannot overwrite that slot.
    EXPECT_EQ(manager->SelectFileName(), "");
    ASSERT_EQ(city.mapData->TileDataList->size(), map.TileDataList->size());
    // Writing to a tile of the city must leave the template at "none"; shared tile pointers would
    // change both.
    city.mapData->TileDataList->front()->BlockType = "Gov";
    EXPECT_EQ(map.TileDataList->front()->BlockType, "none");
    // The copy's lookups hold its own tiles.
    EXPECT_EQ(city.mapData->ReturnTileByID(0), city.mapData->TileDataList->front());
}

}  // namespace
}  // namespace veltrane::game
