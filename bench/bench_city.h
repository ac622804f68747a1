#pragma once

// The benchmark city: a built-in map built up densely by code through the tile commands, as a
// player would build it, with every building of the catalogue. Shared by the growth benchmarks
// and the test that keeps the builder placing every kind.

#include "tiles_by_distance.h"

#include "construction/placement_rules.h"
#include "construction/tile_commands.h"
#include "construction/worksite.h"
#include "game/command.h"
#include "game/game_manager.h"
#include "map/traffic_tool.h"
#include "simulation/population_manager_v2.h"
#include "startup/asset_files.h"
#include "startup/headless_city_run.h"
#include "startup/load_map_manager.h"
#include "startup/map_io_manager.h"
#include "startup/map_template.h"
#include "state/game_data.h"
#include "state/new_city.h"
#include "tables/area_land_price_static_data.h"
#include "tables/block_static_data.h"
#include "tables/game_constants.h"
#include "windows/windows_parts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::bench {

// The built-in map of a size: 2, 3 or 4.
inline std::string BenchMapOfSize(int32_t size) {
    return size == 2 ? "System_Map1" : size == 3 ? "System_Map3" : "System_Map7";
}

struct BenchCityBuild {
    std::unique_ptr<startup::HeadlessCityRun> run;
    // The commands that were refused, each with its alert's text key and particulars.
    std::vector<std::string> refused;
    // The catalogue buildings that found no tile to stand on.
    std::vector<std::string> unplaced;
    // Built tiles once the cranes are done: the city hall, buildings and zones.
    int32_t built = 0;
};

namespace detail {

class BenchCityBuilder {
public:
    explicit BenchCityBuilder(const std::string& mapName) {
        const std::optional<startup::Bytes> bytes = startup::ReadAssetResource(startup::SystemMapResource(mapName));
        if (!bytes) throw std::runtime_error(mapName + " is not among the assets");
        const startup::MapLoad load = startup::MapIOManager::LoadMapFile(*bytes, mapName);
        if (!load.map) throw std::runtime_error(mapName + ": " + load.error);
        state::GameData city = *state::NewCityFromMap(*startup::MapDataFromFile(*load.map), 0, "Bench");
        city.GameSpeed = 5;
        // Maintainer set-up, no player's city: a treasury that pays for the whole catalogue and
        // a dense city's zones, and the top city level the growth passes read.
        city.Money = kTreasury;
        city.NowCityLevel = 11;
        result_.run = std::make_unique<startup::HeadlessCityRun>(std::move(city), false, windows::WindowsParts());
        // Every building unlocked and every research done, as the developer switches of the
        // settings do, for the buildings and the pier, buoy and tunnel pages that research opens.
        result_.run->EveryContext([](game::GameContext& context) {
            game::SettingsOf(context).BuildingUnlock_V2 = true;
            game::SettingsOf(context).SkipResearch_V3 = true;
        });
        if (auto failure = result_.run->Build()) throw std::runtime_error(mapName + ": " + failure->second);
        SortTiles();
    }

    BenchCityBuild Build() {
        Run(construction::CityHallCommand(hall_));
        for (const char* bureau : {"Jiaoyuju", "Guotuziyuanju", "Jiaotongju", "Gonggongshiyeju"}) {
            Run(construction::AddFacilityCommand(hall_, bureau));
        }
        std::vector<std::string_view> waiting = Catalogue();
        // A building that wants a land price waits for the ones before it to raise the land
        // price around the middle; each round lets the cranes finish and the prices settle.
        for (int32_t round = 0; round < kRounds && !waiting.empty(); ++round) {
            std::vector<std::string_view> still;
            for (const std::string_view type : waiting) {
                if (!PlaceBuilding(type)) still.push_back(type);
            }
            waiting = std::move(still);
            Settle();
        }
        for (const std::string_view type : waiting) result_.unplaced.emplace_back(type);
        ZoneTheRest();
        AddTransport();
        FinishCranes();
        GrowZones();
        for (const state::Ref<state::TileData>& tile : *City().mapData->TileDataList) {
            result_.built += tile->BlockType != "none";
        }
        return std::move(result_);
    }

private:
    static constexpr float kTreasury = 2e9f;
    static constexpr int32_t kRounds = 8;
    static constexpr float kDaysPerRound = 30;
    static constexpr int32_t kCraneRounds = 60;
    static constexpr int32_t kZonesPerBusStation = 12;
    static constexpr int32_t kZonesPerMetroStation = 30;
    static constexpr int32_t kTilesPerTerrainFacility = 8;

    state::GameData& City() { return result_.run->City(); }

    // The land tiles nearest the middle of the map first, ties by id; the city hall takes the
    // nearest plain tile without a resource.
    void SortTiles() {
        const auto land = [](const state::TileData& tile) { return tile.TerrainType != "None"; };
        for (const state::TileData* tile : TilesNearestTheMiddle(*City().mapData, land)) {
            byDistance_.push_back(tile->ID);
            if (hall_ < 0 && tile->TerrainType == "Plain" && tile->ResourceType == "None") hall_ = tile->ID;
        }
    }

    std::vector<std::string_view> Catalogue() const {
        const tables::BlockRegistry& registry = result_.run->Context().Get<tables::BlockRegistry>();
        return registry.AllBuildingList.Names();
    }

    // The first empty tile, nearest the middle, that the type may be placed on now.
    bool PlaceBuilding(std::string_view type) {
        std::optional<int32_t> chosen;
        {
            const construction::Worksite site = *construction::Worksite::Open(result_.run->Context());
            for (const int32_t id : byDistance_) {
                if (site.Tile(id)->BlockType != "none") continue;
                if (!construction::PlacementRules::PlacementRefusal(site, id, type, construction::PlacementSource::BuildPage)) {
                    chosen = id;
                    break;
                }
            }
        }
        if (!chosen) return false;
        Run(construction::BuildCommand(*chosen, std::string(type)));
        return true;
    }

    // Every other empty tile a zone may stand on: homes most, then shops, industry and offices,
    // the wealth in turn, a lower one where the land price does not yet hold it.
    void ZoneTheRest() {
        constexpr std::array<std::string_view, 10> kBases{"Res", "Res", "Com", "Res", "Man", "Res", "Com", "Office", "Res", "Com"};
        constexpr std::array<std::string_view, 3> kWealth{"Low", "Mid", "High"};
        size_t zone = 0;
        for (const int32_t id : byDistance_) {
            const std::string_view base = kBases[zone % kBases.size()];
            std::optional<std::string> chosen;
            {
                const construction::Worksite site = *construction::Worksite::Open(result_.run->Context());
                if (site.Tile(id)->BlockType != "none") continue;
                // Each round of the ten kinds asks for the next wealth, then tries the ones below it.
                for (size_t wealth = (zone / kBases.size()) % kWealth.size() + 1; wealth-- > 0 && !chosen;) {
                    std::string kind = base == "Man" ? std::string(base) : std::string(kWealth[wealth]) + std::string(base);
                    if (!construction::PlacementRules::PlacementRefusal(site, id, kind, construction::PlacementSource::BuildPage)) {
                        chosen = std::move(kind);
                    }
                }
            }
            if (!chosen) continue;
            Run(construction::ZoneCommand(id, *chosen));
            ++zone;
        }
    }

    // The stations on the stops that call for them and on every so many zones, and the pier,
    // buoy and tunnel pages on every so many tiles of their terrain.
    void AddTransport() {
        const construction::Worksite site = *construction::Worksite::Open(result_.run->Context());
        int32_t zones = 0;
        std::array<int32_t, 3> terrains{};
        for (const int32_t id : byDistance_) {
            const state::TileData& tile = *site.Tile(id);
            const std::string_view type = tile.BlockType.view();
            if (type == "BusStop") Run(construction::AddFacilityCommand(id, "BusStation"));
            if (type == "SubwayStation") Run(construction::AddFacilityCommand(id, "MetroStation"));
            if (type == "Matou") Run(construction::AddFacilityCommand(id, "Matou"));
            if (type == "Tunnel") Run(construction::AddFacilityCommand(id, "Tunnel"));
            if (tables::BlockStaticData::IsFuncArea(type)) {
                if (zones % kZonesPerBusStation == 0) Run(construction::AddFacilityCommand(id, "BusStation"));
                if (zones % kZonesPerMetroStation == 0) Run(construction::AddFacilityCommand(id, "MetroStation"));
                ++zones;
            }
            if (type == "Tunnel" || type == "Matou") continue;  // the station's facility is the page's
            const std::string_view terrain = tile.TerrainType.view();
            const size_t page = terrain == "Seaside" ? 0 : terrain == "Sea" ? 1 : terrain.find("Mountain") != std::string_view::npos ? 2 : 3;
            if (page < terrains.size() && terrains[page]++ % kTilesPerTerrainFacility == 0) {
                constexpr std::array<const char*, 3> kPages{"Matou", "Buoy", "Tunnel"};
                Run(construction::TerrainFacilityCommand(id, kPages[page], true));
            }
        }
    }

    bool AnyCraneRunning() {
        const auto& tiles = *City().mapData->TileDataList;
        return std::any_of(tiles.begin(), tiles.end(), [](const state::Ref<state::TileData>& tile) { return tile->IsBuilding; });
    }

    void FinishCranes() {
        for (int32_t round = 0; round < kCraneRounds && AnyCraneRunning(); ++round) result_.run->RunUntil(City().Date + 5);
    }

    // Growth from a new zone to a dense one takes years of play, so the zones are given what a
    // grown city's zones hold: the highest density level their land price keeps (industry
    // needs none: its levels go round), and residents, shoppers, goods or offices well inside
    // that level's band. Zones whose business the city then does not carry fall back as the
    // density rules have them. The tile's effects are withdrawn and pushed again around the
    // change, as those rules do.
    void GrowZones() {
        construction::Worksite site = *construction::Worksite::Open(result_.run->Context());
        using Capacity = tables::DensityCapacity;
        constexpr std::array<float, 5> kBand{0, Capacity::Density1, Capacity::Density2, Capacity::Density3, Capacity::Density4};
        for (const state::Ref<state::TileData>& ref : *City().mapData->TileDataList) {
            state::TileData& tile = *ref;
            const std::string_view base = tile.BlockType.view();
            if (!tables::BlockStaticData::IsFuncArea(base)) continue;
            int32_t level = 1;
            if (base == "Man") {
                level = 1 + tile.ID % 4;
            } else {
                while (level < 4 && tables::AreaLandPriceStaticData::Threshold(base, tile.WealthLevel.view(), level + 1) <= tile.LandPrice) {
                    ++level;
                }
            }
            site.CalEffect(tile, false);
            tile.NowLevel = tile.MaxLevel = level;
            tile.BlockLimit = tables::BlockStaticData::ReturnDensityByWealthLevel(level, tile.WealthLevel.view());
            const float below = kBand[static_cast<size_t>(level - 1)];
            const float share = below + 0.6f * (kBand[static_cast<size_t>(level)] - below);
            if (base == "Res") {
                tile.PopulationStatic = share;
                simulation::PopulationManager_V2::CalDifferentAgePeople(tile);
                tile.EduLevel = static_cast<float>(tile.ID % 15);
            }
            if (base == "Com") tile.LocalCom = share;
            if (base == "Man") tile.LocalGood = share;
            if (base == "Office") tile.LocalOffice = share;
            site.CalEffect(tile, true);
            map::TrafficTool::CalTrafficNeed(tile, site.Grid(), site.Ranges());
        }
    }

    void Run(std::unique_ptr<game::Command> command) {
        if (std::optional<game::Refusal> refusal = game::RunCommand(result_.run->Context(), *command).refusal) {
            result_.refused.push_back(command->Describe() + ": " + refusal->alertKey + " (" + refusal->detail + ")");
        }
    }

    void Settle() { result_.run->RunUntil(City().Date + kDaysPerRound); }

    BenchCityBuild result_;
    std::vector<int32_t> byDistance_;
    int32_t hall_ = -1;
};

}  // namespace detail

// Builds the benchmark city on the built-in map: throws when the map cannot be opened.
inline BenchCityBuild BuildBenchCity(const std::string& mapName) { return detail::BenchCityBuilder(mapName).Build(); }

}  // namespace veltrane::bench
