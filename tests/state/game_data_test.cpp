/*
 * Tests the city's own operations in memory, without encoding anything. Each test starts from a
 * fresh GameData and drives its registries, queues, totals and switches through their methods,
 * then reads the collections directly to confirm what was stored. Several structures are kept in
 * pairs, such as a list with a hash set or a registry with its closed entries, and the tests check
 * that both sides agree. The last one covers the history snapshot and contract names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "state/game_data.h"

namespace veltrane::state {
namespace {

TEST(GameData, ANewCityHasItsDefaults) {
    GameData city;
    EXPECT_TRUE(city.GamePause);
    EXPECT_EQ(city.GameSpeed, 1);
    EXPECT_EQ(city.Money, 2000000);
    EXPECT_EQ(city.NowCityLevel, 0);
    EXPECT_EQ(city.Date, 0);
    EXPECT_EQ(city.MaxLandPriceID, -1);
    EXPECT_EQ(city.MaxGDPID, -1);
    EXPECT_TRUE(city.PauseResearch);
    EXPECT_EQ(city.CityName, "新城市");
    EXPECT_TRUE(city.mapData);
    EXPECT_EQ(city.mapData->MapName, "New Map");
    EXPECT_EQ(city.SaveDate.kind, DateTime::Kind::Local);
    const bool switches[] = {city.WorkTrafficLineToggle,    city.ComTrafficLineToggle,    city.ManTrafficLineToggle,
                             city.PrimaryTrafficToggle,     city.MiddleTrafficToggle,     city.UniversityTrafficToggle,
                             city.PathLineTrafficToggle,    city.OnlySelfTrafficToggle,   city.GuihuaSpecialEffectToggle,
                             city.BuildSpecialEffectToggle};
    for (bool on : switches) EXPECT_TRUE(on);
    // Visits the members generically, so a collection added later is checked without editing this
    // test. The if constexpr is needed because scalar members have no IsNull or empty to call.
    VisitMembers(city, [](std::string_view name, const auto& member) {
        using T = std::remove_cvref_t<decltype(member)>;
        if constexpr (kIsNullable<T>) {
            EXPECT_FALSE(member.IsNull()) << name;
            EXPECT_TRUE(member->empty()) << name;
        }
    });
}

TEST(GameData, RegistriesKeepEachIdOnce) {
    GameData city;
    city.ChangeBlockTypeRecordDict("Res", 4, true);
    city.ChangeBlockTypeRecordDict("Res", 4, true);
    EXPECT_EQ(city.GetBlockTypeRecordCount_All("Res"), 1);
    // Id 1 was never registered under "Park". The removal still creates the entry, whereas the
    // plain read of "Absent" below creates nothing.
    city.ChangeBlockTypeRecordDict("Park", 1, false);
    EXPECT_TRUE(city.BlockTypeRecordDict->contains("Park")) << "a removal leaves an empty entry";
    EXPECT_EQ(city.GetBlockTypeRecordCount_All("Park"), 0);
    EXPECT_TRUE(city.GetBlockTypeRecordList("Absent").empty());
    EXPECT_FALSE(city.BlockTypeRecordDict->contains("Absent"));

    for (int32_t id : {10, 11, 12}) city.ChangeBlockTypeRecordDict("Hospital", id, true);
    city.ChangeBlockTypeRecordDict_Close("Hospital", 11, true);
    // Three hospitals are registered and one of them is closed, so 3 - 1 = 2 remain. Closing
    // leaves the id in the main registry.
    EXPECT_EQ(city.GetBlockTypeRecordCount_UnActice("Hospital"), 2);
    EXPECT_EQ(city.GetBlockTypeRecordCount_UnActice("Absent"), 0);
    TileData third;
    third.ID = 12;
    third.BlockType = "Hospital";
    // The index is the tile's position among the ids of its type. In 10, 11, 12 the id 12 is at 2,
    // and once 10 is removed it moves to 1, so an index must not be kept across removals.
    EXPECT_EQ(city.GetBlockTypeRecordIndex(third), 2);
    city.ChangeBlockTypeRecordDict("Hospital", 10, false);
    EXPECT_EQ(city.GetBlockTypeRecordIndex(third), 1);
    third.BlockType = Text::Null();
    // A tile with a null type belongs to no registry and gives -1.
    EXPECT_EQ(city.GetBlockTypeRecordIndex(third), -1);
}

TEST(GameData, TradeCentreRunsOnlyWhenTheFirstOneIsOpen) {
    GameData city;
    city.mapData->TileDataListInit(0);
    EXPECT_FALSE(city.HaveTradeCenter());
    city.ChangeBlockTypeRecordDict("TradeCenter", 7, true);
    EXPECT_TRUE(city.HaveTradeCenter());
    // The flag is set on the tile itself and the registry is untouched, so the answer must be
    // worked out from the tile on each call.
    city.mapData->ReturnTileByID(7)->IsClose = true;
    EXPECT_FALSE(city.HaveTradeCenter());
    city.mapData->ReturnTileByID(7)->IsClose = false;
    EXPECT_TRUE(city.HaveTradeCenter());
    // The registry still lists tile 7, so the method has to check for the map before looking the
    // tile up.
    city.mapData.reset();
    EXPECT_FALSE(city.HaveTradeCenter()) << "a city without a map has no trade";
}

TEST(GameData, ReachQueuesKeepListAndSetTogether) {
    GameData city;
    // The second 3 is ignored, and the list keeps the order of first arrival. The set must be
    // updated with the list, because a stale id left in it would no longer match the queue.
    for (int32_t id : {3, 1, 3, 2}) city.AddWaitForCheckCanReachTileID(id);
    EXPECT_EQ(*city.WaitForCheckCanReachTileID, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(city.WaitForCheckCanReachTileID_Hash->size(), 3u);
    city.RemoveWaitForCheckCanReachTileID(1);
    // Removing an id that is not queued changes nothing.
    city.RemoveWaitForCheckCanReachTileID(99);
    EXPECT_EQ(*city.WaitForCheckCanReachTileID, (std::vector<int32_t>{3, 2}));
    EXPECT_FALSE(city.WaitForCheckCanReachTileID_Hash->contains(1));
    city.AddWaitForCheckCanReachTileID_Transport(8);
    city.RemoveWaitForCheckCanReachTileID_Transport(8);
    EXPECT_TRUE(city.WaitForCheckCanReachTileID_Transport->empty());
    EXPECT_TRUE(city.WaitForCheckCanReachTileID_Transport_Hash->empty());
}

TEST(GameData, ProductTotalsAndSpares) {
    GameData city;
    EXPECT_EQ(city.PowerRest(), 0);
    city.TotalProduceDict->insert_or_assign("Eletric", 10.0f);
    // Production 10 less demand 25 would be -15, which is held at 0.
    city.ModifyTotalDemand("Eletric", 25);
    EXPECT_EQ(city.PowerRest(), 0) << "never negative";
    // The method replaces the demand rather than adding to it: 10 - 4 = 6, where a sum of 29 would
    // again give 0.
    city.ModifyTotalDemand("Eletric", 4);
    EXPECT_EQ(city.PowerRest(), 6);
    EXPECT_EQ(city.GetTotalDemand("Eletric"), 4);
    city.ModifyTotalQuality("Grain", 2);
    city.ModifyTotalMaintainCost("Grain", 3);
    EXPECT_EQ(city.GetTotalQuality("Grain"), 2);
    EXPECT_EQ(city.GetTotalMaintainCost("Grain"), 3);
    EXPECT_EQ(city.WaterRest(), 0);
}

TEST(GameData, QueuesAndSwitches) {
    GameData city;
    for (const char* text : {"a", "b", "a", "c", "b"}) city.ListOneTimeEventData->push_back(text);
    // Despite its name, this drops repeats and keeps the first of each, turning a, b, a, c, b into
    // a, b, c.
    city.ClearListOneTimeEventData();
    EXPECT_EQ(*city.ListOneTimeEventData, (std::vector<Text>{"a", "b", "c"}));
    city.AddListOneTimeEventData("a");
    EXPECT_EQ(city.ListOneTimeEventData->size(), 3u);

    city.AddTradeContractDataList_Sign("CarExport");
    city.AddTradeContractDataList_Sign("CarExport");
    EXPECT_EQ(city.TradeContractDataStringList_Sign->size(), 1u);

    auto oil = std::make_shared<TradeData>();
    oil->ProductName = "Oil";
    // The first registration of a product name succeeds. A repeated name and a null record are
    // both refused with false.
    EXPECT_TRUE(city.AddString_To_DataDict(oil));
    EXPECT_FALSE(city.AddString_To_DataDict(oil));
    EXPECT_FALSE(city.AddString_To_DataDict(nullptr));

    EXPECT_FALSE(city.GetSyncAllUpgradeDictValue("Res"));
    city.SetSyncAllUpgradeDictValue("Res", true);
    EXPECT_TRUE(city.GetSyncAllUpgradeDictValue("Res"));

    city.CityDevPoint = 30;
    // 30 - 50 is held at 0. Honor below behaves alike: 1 - 3 would be -2 and becomes 0.
    city.UpdateCityDevPoint(-50);
    EXPECT_EQ(city.CityDevPoint, 0);
    city.UpdateCitizenHonor(1);
    city.UpdateCitizenHonor(-3);
    EXPECT_EQ(city.CitizenHonor, 0);
}

TEST(GameData, OperationsOnNullCollectionsCreateThem) {
    GameData city;
    city.BlockTypeRecordDict.SetNull();
    city.ListOneTimeEventData.SetNull();
    // Only the set is made null while its list stays, so adding an id must create the missing half
    // before using it.
    city.WaitForCheckCanReachTileID_Hash.SetNull();
    EXPECT_EQ(city.GetBlockTypeRecordCount_All("Res"), 0);
    // This must be checked before the next call, which creates the registry.
    EXPECT_TRUE(city.BlockTypeRecordDict.IsNull()) << "reading does not create";
    city.ChangeBlockTypeRecordDict("Res", 1, true);
    city.AddListOneTimeEventData("x");
    city.AddWaitForCheckCanReachTileID(5);
    EXPECT_EQ(city.GetBlockTypeRecordCount_All("Res"), 1);
    EXPECT_EQ(city.ListOneTimeEventData->size(), 1u);
    EXPECT_TRUE(city.WaitForCheckCanReachTileID_Hash->contains(5));
}

TEST(SubRecords, HistoryRecordsTheCityAndLeavesTheScore) {
    GameData city;
    city.Date = 1461;
    city.mapData->Population = 1200;
    city.mapData->HaveBuildTileCount = 40;
    city.TotalGDP = 77;
    HistoryData history;
    // Set beforehand to a value the city does not supply, so that a RecordData that reset or
    // overwrote the score would be noticed.
    history.Score = 5;
    history.RecordData(city);
    EXPECT_EQ(history.Date, 1461);
    EXPECT_EQ(history.Population, 1200);
    EXPECT_EQ(history.BuiltBlock, 40);
    EXPECT_EQ(history.GDP, 77);
    EXPECT_EQ(history.Score, 5);
    // A default contract has an empty name and is an export, so only the suffix remains.
    EXPECT_EQ(TradeContractData{}.GetNameWithExport(), "Export");
    TradeContractData import;
    import.Name = "Car";
    import.IsExport = false;
    EXPECT_EQ(import.GetNameWithExport(), "CarImport");
}

}  // namespace
}  // namespace veltrane::state
