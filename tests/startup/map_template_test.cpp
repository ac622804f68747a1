/*
 * Checks the conversion between the stored map file and the live map record used by a game. The
 * built-in tutorial map supplies real data: it is turned into a record, compared field by field,
 * and turned back. The last test saves an edited record through LoadMapManager and compares the
 * registered template with the file written.
 */
#include "startup/map_template.h"

#include "startup/load_map_manager.h"
#include "map/map_file_check.h"
#include "startup/map_io_manager.h"

#include "support/map_files.h"

#include <gtest/gtest.h>

namespace veltrane::startup {
namespace {

map::MapFile Tutorial() {
    std::optional<Bytes> bytes = ReadAssetResource(SystemMapResource("System_Map1"));
    // ASSERT can't be used in a function that returns a value, so a missing resource is reported
    // here and empty bytes are passed on.
    EXPECT_TRUE(bytes);
    return *MapIOManager::LoadMapFile(bytes ? *bytes : Bytes{}, "System_Map1").map;
}

TEST(MapTemplate, NewRecordCarriesTheStoredFieldsAndDefaultsElsewhere) {
    const map::MapFile file = Tutorial();
    const state::Ref<state::MapData> map = MapDataFromFile(file);
    ASSERT_EQ(map->TileDataList->size(), 1207u);
    // The tile at index 927 also has ID 927, so list order and IDs agree after the conversion.
    const state::TileData& site = *(*map->TileDataList)[927];
    EXPECT_EQ(site.ID, 927);
    EXPECT_EQ(site.TerrainType, "Plain");
    EXPECT_EQ(site.CorX, 19);
    EXPECT_EQ(site.BlockType, "none");
    EXPECT_EQ(map->MapFileName, "System_Map1");
    EXPECT_EQ(map->IronCount, file.ironCount);
    // The conversion fills the tile list but not the two lookup tables, so a caller that needs
    // them can't expect them from here.
    EXPECT_TRUE(map->ID_To_TileData->empty());
    EXPECT_TRUE(map->Cor_To_TileData->empty());

    // A second record shares no tile with the first.
    const state::Ref<state::MapData> other = MapDataFromFile(file);
    (*other->TileDataList)[927]->TerrainType = "Sea";
    EXPECT_EQ(site.TerrainType, "Plain");
}

TEST(MapTemplate, RecordAndFileConvertBothWays) {
    const map::MapFile file = Tutorial();
    // Comparing whole files catches a field that is dropped in either direction.
    EXPECT_EQ(MapFileFromMapData(*MapDataFromFile(file)), file);

    state::MapData blank;
    ASSERT_TRUE(blank.TileDataListInit(3));
    EXPECT_EQ(map::CheckMapFile(MapFileFromMapData(blank)), "");  // the new-map layout is the file layout
}

TEST(MapTemplate, SavingARecordNamesItAndFillsMissingResources) {
    const std::filesystem::path folder = map::test::ScratchFolder("template-save");
    state::MapData edited;
    ASSERT_TRUE(edited.TileDataListInit(2));
    (*edited.TileDataList)[5]->ResourceType = state::Text::Null();
    LoadMapManager maps;
    ASSERT_EQ(maps.SaveAndAddMapData("Player_Map3", edited, folder), "");
    // Saving changes the record passed in: the null resource becomes None and the record takes the
    // file name it was saved under.
    EXPECT_EQ((*edited.TileDataList)[5]->ResourceType, "None");
    EXPECT_EQ(edited.MapFileName, "Player_Map3");
    const MapTemplate registered = maps.MidMapDataList.Find("Player_Map3");
    ASSERT_TRUE(registered);
    // The template in the registry must match what a later start would read from disk.
    EXPECT_EQ(*registered, *MapIOManager::LoadMapFile(folder / "Player_Map3.bytes").map);
}

}  // namespace
}  // namespace veltrane::startup
