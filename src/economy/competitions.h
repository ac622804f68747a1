#pragma once

#include "game/trace.h"
#include "map/city_map.h"
#include "state/game_data.h"
#include "state/sub_records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::economy {

// The competitions: sixteen types, four zone kinds at four levels; each type keeps one entry.
struct Competitions {
    static constexpr std::array<std::string_view, 16> RaceTypeList{
        "ResRace1", "ComRace1", "ManRace1", "OfficeRace1", "ResRace2", "ComRace2", "ManRace2", "OfficeRace2",
        "ResRace3", "ComRace3", "ManRace3", "OfficeRace3", "ResRace4", "ComRace4", "ManRace4", "OfficeRace4"};
    // Ring radius of a new entry.
    static constexpr int32_t EffectRange = 1;
    // The prize announced for a first place.
    static constexpr float Prize = 500000.0f;

    static bool IsRaceType(std::string_view type);
    // The zone base type a competition type measures ("Res", "Com", "Man", "Office").
    static std::string_view ZoneOf(std::string_view RaceType);
    static int32_t RaceTypeGetAwardPoints(std::string_view RaceType);
};

// The result of the last competition entered, for the live result window to show.
struct CompetitionState {
    std::string RaceType;
    int32_t Rank = 0;
    bool PrizePaid = false;
};

struct AreaRangeManager {
    // Stores the entry in place of the type's earlier one.
    static void AddAreaRangeData(state::GameData& city, const state::Ref<state::AreaRangeData>& entry,
                                 const game::TraceSink& trace);
    static state::Ref<state::AreaRangeData> FindAreaRangeType(const state::GameData& city, std::string_view RaceType);
    // The tiles within the entry's rings that are zones of its kind, each once, the centre first.
    static std::vector<state::TileData*> MatchingTiles(const state::AreaRangeData& entry, const map::CityMap& map);
    // Their summed amount (residents, shops, goods or office size).
    static float GetRangeValue(const state::AreaRangeData& entry, const map::CityMap& map);
    // Their average mayor score; 0 without a matching tile.
    static float GetRangeAveraScore(const state::AreaRangeData& entry, const map::CityMap& map);
    // Fills the entry's tile list, value and average from the map, as the selection shows them.
    static void Measure(state::AreaRangeData& entry, const map::CityMap& map);
};

struct RaceManager {
    struct Level {
        float topScore;
        int32_t totalCity;
    };
    static constexpr std::array<Level, 4> Levels{{{3000, 100}, {8000, 200}, {15000, 300}, {25000, 400}}};

    // The entry's rank against the level's rival cities; keeps its best rank.
    static int32_t GetRank(state::AreaRangeData& entry);
};

}  // namespace veltrane::economy
