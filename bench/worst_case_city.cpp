/*
 * Fills a GameData in memory with synthetic records, so that every tile carries full lists without
 * a simulated day being run. RingDistance sorts the tiles around each tile into rings, and
 * WorstCaseCity builds the reach lists, flow records and routes from them. The tiles are finished
 * first, because the land-price order, the block-type registry and the snapshots read fields set
 * in that pass. Trades, contracts and alerts depend on no tile. The contents are the same on every
 * call.
 */
#include "worst_case_city.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace veltrane::bench {

using namespace veltrane::state;

namespace {

// Cube distance between two cells of the staggered grid (odd columns offset).
int RingDistance(int c1, int r1, int c2, int r2) {
    // Subtracting c & 1 makes the halved column even, so the division is exact. The three
    // coordinates sum to zero, and the largest difference is the number of steps: (1,0) becomes
    // (1,-1,0) and (2,1) becomes (2,-2,0), so they are 1 apart.
    auto cube = [](int c, int r, int& x, int& y, int& z) {
        x = c;
        z = r - (c - (c & 1)) / 2;
        y = -x - z;
    };
    int x1, y1, z1, x2, y2, z2;
    cube(c1, r1, x1, y1, z1);
    cube(c2, r2, x2, y2, z2);
    return std::max({std::abs(x1 - x2), std::abs(y1 - y2), std::abs(z1 - z2)});
}

}  // namespace

std::shared_ptr<GameData> WorstCaseCity() {
    auto city = std::make_shared<GameData>();
    MapData& map = *city->mapData;
    // The map size stands here and in MapSize below; both must change together.
    map.TileDataListInit(4);
    city->MapSize = 4;
    const auto& tiles = *map.TileDataList;
    const std::vector<Text> effects = {"MidCom", "Gov", "Police", "Hospital", "BusStop", "StreetPark", "LowMan",
                                       "BesideSea", "CBD", "PrimarySchool"};
    for (const Ref<TileData>& tile_ptr : tiles) {
        TileData& tile = *tile_ptr;
        const int col = static_cast<int>(tile.CorX);
        const int row = static_cast<int>(tile.CorY);
        std::vector<int32_t> rings[6];
        for (const Ref<TileData>& other : tiles) {
            int d = RingDistance(col, row, static_cast<int>(other->CorX), static_cast<int>(other->CorY));
            // A tile falls into exactly one ring, itself into ring 0, so no id occurs twice in the
            // lists joined from the rings.
            if (d <= 5) rings[d].push_back(other->ID);
        }
        std::vector<int32_t> within;
        List<int32_t>* ring_lists[] = {&tile.Range1TilesRecord_ContainSelf, &tile.Range2TilesRecord_ContainSelf,
                                       &tile.Range3TilesRecord_ContainSelf, &tile.Range4TilesRecord_ContainSelf,
                                       &tile.Range5TilesRecord_ContainSelf};
        // The list grows ring by ring and is copied at each step from ring 1, so every range list
        // includes the smaller ones. Away from the map's edge they hold 7, 19, 37, 61 and 91 ids;
        // near it, fewer.
        for (int d = 0; d <= 5; ++d) {
            within.insert(within.end(), rings[d].begin(), rings[d].end());
            if (d >= 1) *ring_lists[d - 1] = within;
        }
        tile.TerrainType = "Plain";
        tile.BlockType = "Res";
        tile.WealthLevel = "High";
        tile.WealthLevelMAX = "High";
        tile.BlockImage = "HighRes4_2";
        tile.MinSatisfaction = "Traffic";
        tile.CanReachTilesID = within;
        tile.CanReachTilesID_Origin = within;
        tile.CanReachTilesID_Temp = within;
        tile.CanReachTiles_Border_ID = rings[5];
        tile.CanReachTilesID_Border_Origin = rings[5];
        tile.CanReachTilesID_Sea = rings[5];
        for (FlowRecord* record : tile.GetAllRecordList()) {
            // Amounts run from 37 to 47 by id: id 25 gives 37 + 3 = 40.
            for (int32_t id : within) (*record)->AppendUnchecked(id, 37.0f + static_cast<float>(id % 11));
        }
        // A second loop, so that the records are already filled when they are pushed.
        for (FlowRecord* record : tile.GetAllRecordList()) tile.AllRecordList->push_back(*record);
        for (int32_t id : within) {
            // The tile's own id and then the counterpart's five times: this has the length of a
            // route but is no chain of neighbouring tiles.
            tile.TrafficPathRecord->push_back({Text("Work"), std::vector<int32_t>{tile.ID, id, id, id, id, id}});
        }
        // Twenty entries go twice through the ten effects; the modulus must match their number.
        for (int i = 0; i < 20; ++i) tile.GuihuaSpecialEffectList->push_back(effects[static_cast<std::size_t>(i) % 10]);
        *tile.GuihuaSpecialEffectList_NoRepeat = effects;
        // Six entries even for tiles at the edge, which have fewer neighbours.
        for (int i = 0; i < 6; ++i) {
            tile.NeighborBlockType->push_back("MidCom");
            tile.NeighborTrafficCost->push_back(2.0f);
        }
        *tile.HaveTech = {Text("Patrols"), Text("DoubleDeckBus"), Text("Desulfation")};
        *tile.HaveFacilities = {Text("BusStation"), Text("MetroStation")};
        for (const char* option : {"Safe", "Xiaofang", "NuclearSafe", "Traffic", "Jiankang", "Job", "Com", "Primary",
                                   "Middle", "University", "Cultural", "Park"}) {
            tile.SatisfactionDic->insert_or_assign(option, 87.5f);
        }
        tile.LocalProduceDict->insert_or_assign("Eletric", 120.0f);
        tile.LocalDemandDict->insert_or_assign("Water", 80.0f);
        *tile.TerrainEffectDic = {{"Plain", 4}, {"Seaside", 1}, {"Mountain", 1}};
        // Prices repeat every 500 ids (7 and 507 both get 7), so the sort below meets ties.
        tile.LandPrice = static_cast<float>(tile.ID % 500);
    }
    map.TileLandPriceSort();
    for (const Ref<TileData>& tile : tiles) city->ChangeBlockTypeRecordDict(tile->BlockType.view(), tile->ID, true);
    for (Set<int32_t>* cover : {&city->PoliceCoverRange, &city->FireStationCoverRange, &city->HospitalCoverRange,
                                &city->ParkCoverRange, &city->TransportCoverRange, &city->PrimaryCoverTileID,
                                &city->MiddleCoverTileID, &city->PrimaryMiddleCoverTileID}) {
        for (const Ref<TileData>& tile : tiles) (*cover)->insert(tile->ID);
    }
    for (const char* product : {"Eletric", "Water", "Grain", "Seafood", "Planks", "Flour", "CannedFood", "Silicon",
                                "Iron", "Oil", "Fuel", "Furniture", "Steel", "Chip", "Cellphone", "Car"}) {
        auto trade = std::make_shared<TradeData>();
        trade->ProductName = product;
        for (const char* source : {"Res", "Com", "Man", "Office", "Farm", "PowerPlant"}) {
            trade->SupplyFrom->insert_or_assign(source, 10.0f);
            trade->DemandFrom->insert_or_assign(source, 10.0f);
            trade->SupplyFrom_ForDisplay->insert_or_assign(source, 10.0f);
            trade->DemandFrom_ForDisplay->insert_or_assign(source, 10.0f);
        }
        trade->CurrentTradeEVent = std::make_shared<RandomTradeEVentData>();
        city->TradeDataList->push_back(trade);
        city->AddString_To_DataDict(trade);
        // One export and one import contract per product, so each list ends with sixteen.
        for (bool exports : {true, false}) {
            auto contract = std::make_shared<TradeContractData>();
            contract->Name = product;
            contract->IsExport = exports;
            (exports ? city->TradeContractDataList_Export : city->TradeContractDataList_Import)->push_back(contract);
        }
    }
    for (int32_t snapshot = 0; snapshot < 13; ++snapshot) {
        std::vector<Ref<SimpleTileData>> cells;
        for (const Ref<TileData>& tile : tiles) {
            // A new record per tile and snapshot, none shared between snapshots: 13 × 2,375 =
            // 30,875 in all.
            auto cell = std::make_shared<SimpleTileData>();
            cell->Name = std::to_string(tile->ID);
            cell->BlockType = tile->BlockType;
            cell->BuildingImage = tile->BlockImage;
            cells.push_back(cell);
        }
        city->SimpleTileDataDict->insert_or_assign(snapshot, std::move(cells));
    }
    for (int i = 0; i < 500; ++i) {
        auto alert = std::make_shared<EventData>();
        alert->Type = "Alert";
        alert->Content = "资金不足";
        city->ListAlertData->push_back(alert);
    }
    return city;
}

}  // namespace veltrane::bench
