#include "tables/data_repair_class.h"

#include "state/save_codec.h"
#include "tables/research_static_data.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace veltrane::tables {
namespace {

using state::GameData;
using state::MapData;
using state::Ref;
using state::Text;
using state::TileData;

// Map services that answer by the tile's block type, and remember what they were asked.
class FakeServices final : public CityRepairServices {
public:
    float TrafficCost(const GameData& city, const TileData& tile) const override {
        ++trafficCosts;
        subwaySetsPresent = subwaySetsPresent && !city.SubwayReducePointsTilesID.IsNull() &&
                              !city.SubwayReduce2PointsTilesID.IsNull();
        if (tile.BlockType == "Tunnel") return 10.0f;
        if (tile.BlockType == "Buoy") return 3.0f;
        return 1.0f;
    }
    std::string WealthLevelMax(const GameData&, const TileData&) const override { return "Mid"; }
    const MapData* FindMapTemplate(std::string_view name) const override {
        return name == "System_Map3" ? &mapTemplate : nullptr;
    }
    void Trace(std::string_view line) const override { traced.emplace_back(line); }

    MapData mapTemplate;
    mutable int trafficCosts = 0;
    mutable bool subwaySetsPresent = true;
    mutable std::vector<std::string> traced;
};

std::vector<int32_t> Registered(const GameData& city, std::string_view type, bool closed = false) {
    const auto& registry = closed ? city.BlockTypeRecordDict_Close : city.BlockTypeRecordDict;
    const state::List<int32_t>* ids = registry->find(type);
    return ids ? **ids : std::vector<int32_t>{};
}

TileData& Tile(GameData& city, int32_t id) { return *city.mapData->ReturnTileByID(id); }

// A city as an older version saved it: collections it did not have yet are nil, values in their
// old forms, and registries that no longer agree with the tiles.
GameData OldCity() {
    GameData city;
    city.mapData->TileDataListInit(0);
    city.mapData->MapFileName = "System_Map3";
    for (const Ref<TileData>& tile : *city.mapData->TileDataList) {
        tile->NeighborBlockType.SetNull();
        tile->OutForWorkRecord.SetNull();
        tile->ComeForHotelRecord.SetNull();
        tile->Range3TilesRecord_ContainSelf.SetNull();
        tile->AllRecordList.SetNull();
        tile->HaveAnimaID.SetNull();
    }
    Tile(city, 5).HaveTech = std::vector<Text>{"BigCart", "BigCart", "Metro"};
    Tile(city, 5).FrontPosition = std::vector<float>(6, 2.0f);
    Tile(city, 5).BackPosition = std::vector<float>(7, 3.0f);
    Tile(city, 6).TerrainType = "Mountain2";
    Tile(city, 6).HaveFacilities = std::vector<Text>{"Police", "Tunnel"};
    Tile(city, 7).TerrainType = "Sea";
    Tile(city, 7).HaveFacilities = std::vector<Text>{"Matou", "Buoy"};
    Tile(city, 8).BlockType = "Police";
    Tile(city, 8).IsClose = true;
    Tile(city, 9).ResourceType.SetNull();
    Tile(city, 10).ResourceType = "Coal";
    Tile(city, 11).ResourceType.SetNull();
    Tile(city, 12).WealthLevel.SetNull();
    Tile(city, 13).SatisfactionDic.SetNull();
    Tile(city, 13).JobSatisfaction = 7.0f;
    Tile(city, 13).EmploymentSatisfaction = 9.0f;
    Tile(city, 14).SatisfactionDic->insert_or_assign("Job", 1.0f);
    // Registries saved before the facilities became block types, and a closed one of long ago.
    city.BlockTypeRecordDict->insert_or_assign("none", std::vector<int32_t>{6, 7});
    city.BlockTypeRecordDict_Close->insert_or_assign("Police", std::vector<int32_t>{99});
    city.ResearchSequence.SetNull();
    city.ResearchingName = "WithdrawnResearch";
    city.HistoryDatas.SetNull();
    city.TradeDataList.SetNull();
    city.SubwayReducePointsTilesID.SetNull();
    city.mapData->HaveFacilities.SetNull();
    return city;
}

// The city as it comes out of its save file.
Ref<GameData> Opened(const GameData& city) {
    state::ByteBuffer file = state::EncodeSave(city);
    state::Decoded<GameData> read = state::DecodeSave(file.view());
    EXPECT_TRUE(read) << read.error;
    read.record->mapData->GeneraQuickData();
    return read.record;
}

TEST(DataRepair, AnOldSaveOpensInTheCurrentShapeWithRegistriesOfTheMigratedTiles) {
    FakeServices services;
    services.mapTemplate.TileDataListInit(0);
    services.mapTemplate.ReturnTileByID(9)->ResourceType = "Coal";
    services.mapTemplate.TileDataList->pop_back();
    GameData old = OldCity();
    old.mapData->TileDataList->back()->ResourceType.SetNull();
    Ref<GameData> city = Opened(old);
    ASSERT_TRUE(Tile(*city, 5).NeighborBlockType.IsNull());

    DataRepairClass::RepariMethod(*city, services);

    EXPECT_EQ(*Tile(*city, 5).HaveTech, (std::vector<Text>{"BigCart", "Metro"}));
    EXPECT_EQ(*Tile(*city, 5).FrontPosition, std::vector<float>(7, 0.0f));
    EXPECT_EQ(*Tile(*city, 5).BackPosition, std::vector<float>(7, 3.0f));
    EXPECT_EQ(Tile(*city, 6).BlockType, "Tunnel");
    EXPECT_EQ(*Tile(*city, 6).HaveFacilities, std::vector<Text>{"Police"});
    // With two of them the later one in the list of icon buildings wins.
    EXPECT_EQ(Tile(*city, 7).BlockType, "Buoy");
    EXPECT_TRUE(Tile(*city, 7).HaveFacilities->empty());
    EXPECT_EQ(Tile(*city, 9).ResourceType, "Coal");
    EXPECT_EQ(Tile(*city, 10).ResourceType, "Iron");
    EXPECT_EQ(services.traced, (std::vector<std::string>{"研究队列未恢复，研究表中没有 WithdrawnResearch", "9地块获得了Coal资源"}));
    // The template has no tile of that id: the resource stays missing.
    EXPECT_TRUE(city->mapData->TileDataList->back()->ResourceType.IsNull());
    EXPECT_EQ(Tile(*city, 11).ResourceType, "None");
    EXPECT_EQ(Tile(*city, 12).WealthLevel, "Mid");
    EXPECT_EQ(Tile(*city, 12).WealthLevelMAX, "Mid");
    EXPECT_EQ(Tile(*city, 13).SatisfactionDic->size(), 11u);
    EXPECT_EQ(Tile(*city, 13).SatisfactionDic->value_or("Job", 0), 7.0f);
    EXPECT_EQ(Tile(*city, 13).SatisfactionDic->entries().back().first, "Employment");
    EXPECT_EQ(Tile(*city, 14).SatisfactionDic->size(), 1u);
    for (const Ref<TileData>& tile : *city->mapData->TileDataList) {
        EXPECT_FALSE(tile->NeighborBlockType.IsNull());
        EXPECT_FALSE(tile->OutForWorkRecord.IsNull());
        EXPECT_FALSE(tile->ComeForHotelRecord.IsNull());
        EXPECT_FALSE(tile->Range3TilesRecord_ContainSelf.IsNull());
        EXPECT_FALSE(tile->AllRecordList.IsNull());
        EXPECT_FALSE(tile->HaveAnimaID.IsNull());
        EXPECT_FALSE(tile->CanReachTilesID_HashSet.IsNull());
    }

    // The registries and traffic costs follow the tiles as they are now.
    EXPECT_EQ(Registered(*city, "Tunnel"), std::vector<int32_t>{6});
    EXPECT_EQ(Registered(*city, "Buoy"), std::vector<int32_t>{7});
    EXPECT_EQ(Registered(*city, "Police"), std::vector<int32_t>{8});
    EXPECT_EQ(Registered(*city, "none").size(), 715u - 3u);
    EXPECT_EQ(Registered(*city, "none").front(), 0);
    EXPECT_EQ(Registered(*city, "Police", true), std::vector<int32_t>{8});
    EXPECT_EQ(city->BlockTypeRecordDict_Close->size(), 1u);
    EXPECT_EQ(Tile(*city, 6).TrafficCost, 10.0f);
    EXPECT_EQ(Tile(*city, 7).TrafficCost, 3.0f);
    EXPECT_EQ(services.trafficCosts, 715);
    EXPECT_TRUE(services.subwaySetsPresent);

    // A research the table does not know is not queued: it could never finish.
    EXPECT_TRUE(city->ResearchSequence->empty());
    ASSERT_EQ(city->HistoryDatas->size(), 1u);
    EXPECT_EQ(city->HistoryDatas->front()->Date, 0.0f);
    EXPECT_FALSE(city->TradeDataList.IsNull());
    EXPECT_FALSE(city->mapData->HaveFacilities.IsNull());

    // A second opening removes the other withdrawn technology, turns the coal just taken from the
    // template into iron, and changes nothing else.
    state::ByteBuffer repaired = state::EncodeCity(*city);
    DataRepairClass::RepariMethod(*city, services);
    EXPECT_EQ(*Tile(*city, 5).HaveTech, std::vector<Text>{"Metro"});
    EXPECT_EQ(Tile(*city, 9).ResourceType, "Iron");
    Tile(*city, 5).HaveTech = std::vector<Text>{"BigCart", "Metro"};
    Tile(*city, 9).ResourceType = "Coal";
    state::ByteBuffer again = state::EncodeCity(*city);
    EXPECT_TRUE(std::equal(repaired.view().begin(), repaired.view().end(), again.view().begin(), again.view().end()));
}

// Saves from before the crane's layer was kept hold only its height: the layer it stands at is
// the one that height reached on the way up, or the one it is coming down through.
TEST(DataRepair, ACraneOfAnOlderSaveStandsAtTheLayerItsHeightReached) {
    struct Case {
        const char* what;
        bool building, comingDown;
        float height, savedLayer, layer;
    };
    const float layer = state::kCraneLayerHeight;
    const Case cases[] = {
        {"rising between layers", true, false, 2.5f * layer, 0, 2},
        {"rising, just on a layer", true, false, 3 * layer, 0, 3},
        {"coming down between layers", true, true, 2.5f * layer, 0, 3},
        {"coming down through the first", true, true, 0.2f * layer, 0, 1},
        {"with its layer saved", true, false, 2.5f * layer, 1, 1},
        {"not building", false, false, 2.5f * layer, 0, 0},
    };
    GameData old;
    old.mapData->TileDataListInit(0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        TileData& tile = Tile(old, static_cast<int32_t>(i));
        tile.IsBuilding = cases[i].building;
        tile.IsBuildToTop = cases[i].comingDown;
        tile.CurrentHeight = cases[i].height;
        tile.CraneLayer = cases[i].savedLayer;
    }
    Ref<GameData> city = Opened(old);
    FakeServices services;
    DataRepairClass::RepariMethod(*city, services);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Tile(*city, static_cast<int32_t>(i)).CraneLayer, cases[i].layer) << cases[i].what;
    }
}

// The flow records' places of a damaged save: a list that names a place twice, names one beyond
// its count or none at all, or stands under no record, is dropped; a sound one stays.
TEST(DataRepair, FlowRecordPlacesThatCannotBeTrueAreDropped) {
    GameData old;
    old.mapData->TileDataListInit(0);
    TileData& tile = Tile(old, 0);
    (*tile.FlowRecordPlaces)[0] = std::vector<int32_t>{5, 1, 1};
    (*tile.FlowRecordPlaces)[1] = std::vector<int32_t>{4, 4};
    (*tile.FlowRecordPlaces)[2] = std::vector<int32_t>{4, -1};
    (*tile.FlowRecordPlaces)[3] = std::vector<int32_t>{4};
    (*tile.FlowRecordPlaces)[14] = std::vector<int32_t>{4, 1};
    (*tile.FlowRecordPlaces)[5] = std::vector<int32_t>{4, 3, 1};
    Ref<GameData> city = Opened(old);
    FakeServices services;
    DataRepairClass::RepariMethod(*city, services);
    const auto& kept = Tile(*city, 0).FlowRecordPlaces->entries();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].first, 5);
    EXPECT_EQ(kept[0].second.Get(), (std::vector<int32_t>{4, 3, 1}));
}

TEST(DataRepair, AResearchInProgressOfAnOlderSaveBecomesTheQueue) {
    FakeServices services;
    struct Case {
        Text researching;
        std::vector<Text> queue;
    };
    const std::string known(ResearchStaticData::OneTimeData().front().Name.view());
    const std::string project(ResearchStaticData::SuperProjectData().front().Name.view());
    const Case cases[] = {
        {Text(known), {Text(known)}},
        {Text(project), {Text(project)}},
        {Text(""), {}},
        {Text::Null(), {}},
        {Text("NoSuchResearch"), {}},
    };
    for (const Case& c : cases) {
        GameData city;
        city.ResearchSequence.SetNull();
        city.ResearchingName = c.researching;
        DataRepairClass::RepariMethod(city, services);
        EXPECT_EQ(*city.ResearchSequence, c.queue) << c.researching.str();
        EXPECT_EQ(city.ResearchingName, c.researching);
    }
    // A queue that exists is the city's own.
    GameData city;
    city.ResearchingName = Text(known);
    city.ResearchSequence = std::vector<Text>{"Tunnel", "Tunnel"};
    DataRepairClass::RepariMethod(city, services);
    EXPECT_EQ(city.ResearchSequence->size(), 2u);
}

TEST(DataRepair, ANewCityOnACurrentMapGetsItsRegistryCostsAndFirstSnapshot) {
    FakeServices services;
    GameData city;
    city.mapData->TileDataListInit(1);
    city.mapData->TileDataList->front()->BlockType = "Gov";
    city.mapData->TileDataList->front()->IsClose = true;
    DataRepairClass::RepariMethod(city, services);
    EXPECT_EQ(Registered(city, "Gov"), std::vector<int32_t>{0});
    EXPECT_EQ(Registered(city, "none").size(), city.mapData->TileDataList->size() - 1);
    // A closed-tile registry is rebuilt every time, not only when a save had none.
    EXPECT_EQ(Registered(city, "Gov", true), std::vector<int32_t>{0});
    city.mapData->TileDataList->front()->IsClose = false;
    DataRepairClass::RepariMethod(city, services);
    EXPECT_TRUE(city.BlockTypeRecordDict_Close->empty());
    EXPECT_EQ(city.HistoryDatas->size(), 1u);
    EXPECT_EQ(services.trafficCosts, 2 * static_cast<int>(city.mapData->TileDataList->size()));
}

}  // namespace
}  // namespace veltrane::tables
