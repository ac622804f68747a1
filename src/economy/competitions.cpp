/*
 * Measures the zone tiles around a competition entry and turns the result into a rank. The entry's
 * RaceType string steers this: its zone part picks the tiles that count and the amount summed, its
 * level part the rivals and top score. Measure fills the entry's totals from the map, and GetRank
 * works from those stored totals alone, so they must be filled first. The city's list keeps one
 * entry per type because adding one drops the earlier.
 */
#include "economy/competitions.h"


#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace veltrane::economy {
namespace {

// Whatever is not Res, Com or Man counts as office, even an empty zone; MatchingTiles finds no
// tiles for an empty zone, so GetRangeValue then stays 0.
float AmountOf(const state::TileData& tile, std::string_view zone) {
    if (zone == "Res") return tile.PopulationStatic;
    if (zone == "Com") return tile.LocalCom;
    if (zone == "Man") return tile.LocalGood;
    return tile.LocalOffice;
}

// Gives the index into Levels, one below the level's number: "ComRace3" gives 2. A type with no
// known level falls back to the first.
size_t LevelIndex(std::string_view RaceType) {
    if (RaceType.find("Race2") != std::string_view::npos) return 1;
    if (RaceType.find("Race3") != std::string_view::npos) return 2;
    if (RaceType.find("Race4") != std::string_view::npos) return 3;
    return 0;
}

}  // namespace

bool Competitions::IsRaceType(std::string_view type) {
    return std::find(RaceTypeList.begin(), RaceTypeList.end(), type) != RaceTypeList.end();
}

std::string_view Competitions::ZoneOf(std::string_view RaceType) {
    for (const std::string_view zone : {"Res", "Com", "Man", "Office"}) {
        // The view returned is of a literal and not of RaceType, so it stays valid after the
        // argument is gone.
        if (RaceType.find(zone) != std::string_view::npos) return zone;
    }
    return "";
}

int32_t Competitions::RaceTypeGetAwardPoints(std::string_view RaceType) {
    for (int32_t level = 1; level <= 4; ++level) {
        if (RaceType.find("Race" + std::to_string(level)) != std::string_view::npos) return level;
    }
    return 1;
}

void AreaRangeManager::AddAreaRangeData(state::GameData& city, const state::Ref<state::AreaRangeData>& entry,
                                        const game::TraceSink& trace) {
    auto& entries = *city.AreaRangeData;
    // Stops after one removal, which is enough while entries come in through here, and leaves no
    // index in use after the erase. Null slots are skipped.
    for (size_t i = entries.size(); i > 0; --i) {
        if (entries[i - 1] && entries[i - 1]->RaceType == entry->RaceType) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i - 1));
            trace("删除了一个AreaRangeData");
            break;
        }
    }
    entries.push_back(entry);
}

state::Ref<state::AreaRangeData> AreaRangeManager::FindAreaRangeType(const state::GameData& city,
                                                                     std::string_view RaceType) {
    for (const auto& entry : *city.AreaRangeData) {
        if (entry && entry->RaceType == RaceType) return entry;
    }
    return nullptr;
}

std::vector<state::TileData*> AreaRangeManager::MatchingTiles(const state::AreaRangeData& entry,
                                                             const map::CityMap& map) {
    std::vector<state::TileData*> matching;
    const std::optional<map::Cell> centre = map.Grid().CellOf(entry.TileID);
    // A TileID that the grid does not know yields no tiles, and so a value and an average of 0.
    if (!centre) return matching;
    // A zone matches only its own kind: the research lab is no residential zone.
    const std::string_view zone = Competitions::ZoneOf(entry.RaceType.view());
    for (const map::Cell cell : map.Grid().FindNLoopsCorList(*centre, entry.Range)) {
        const std::optional<int32_t> id = map.Grid().IdAt(cell);
        state::TileData* tile = id ? map.TileById(*id) : nullptr;
        if (tile && !zone.empty() && tile->BlockType == zone) matching.push_back(tile);
    }
    return matching;
}

float AreaRangeManager::GetRangeValue(const state::AreaRangeData& entry, const map::CityMap& map) {
    const std::string_view zone = Competitions::ZoneOf(entry.RaceType.view());
    float value = 0.0f;
    for (const state::TileData* tile : MatchingTiles(entry, map)) value += AmountOf(*tile, zone);
    return value;
}

float AreaRangeManager::GetRangeAveraScore(const state::AreaRangeData& entry, const map::CityMap& map) {
    const std::vector<state::TileData*> tiles = MatchingTiles(entry, map);
    // Without this an empty range would divide by zero.
    if (tiles.empty()) return 0.0f;
    float sum = 0.0f;
    for (const state::TileData* tile : tiles) sum += tile->MayorScore;
    return sum / static_cast<float>(tiles.size());
}

void AreaRangeManager::Measure(state::AreaRangeData& entry, const map::CityMap& map) {
    const std::optional<map::Cell> centre = map.Grid().CellOf(entry.TileID);
    if (centre) {
        for (const map::Cell cell : map.Grid().FindNLoopsCorList(*centre, entry.Range)) {
            const std::optional<int32_t> id = map.Grid().IdAt(cell);
            // The id list takes every cell with an id, whatever its zone, while the totals below
            // count matching tiles only. The search keeps a second measuring from listing an id
            // twice.
            if (id && std::find(entry.TileIDList->begin(), entry.TileIDList->end(), *id) == entry.TileIDList->end()) {
                entry.TileIDList->push_back(*id);
            }
        }
    }
    entry.TotalValue = GetRangeValue(entry, map);
    entry.AveraScore = GetRangeAveraScore(entry, map);
}

int32_t RaceManager::GetRank(state::AreaRangeData& entry) {
    entry.LastTotalValue = entry.TotalValue;
    entry.LastAveraScore = entry.AveraScore;
    const Level level = Levels[LevelIndex(entry.RaceType.view())];
    // The average score acts as a percentage of the amount: 2000 at an average of 75 gives 1500.
    const float score = entry.TotalValue * entry.AveraScore / 100.0f;
    int32_t rank = 1;
    if (score < level.topScore) {
        const float rivals = static_cast<float>(level.totalCity);
        // At the first level, 1500 of 3000 beats half of the 100 rivals: 100 - 50 + 1 is rank 51.
        // A score of 0 gives 101, behind them all. The cast drops the fraction, so 2985 leaves
        // 0.5, cut to 0, and already takes rank 1.
        rank = static_cast<int32_t>(rivals - std::min(score / level.topScore, 1.0f) * rivals) + 1;
    }
    // A BestRank of 0 means not ranked yet; without that test no rank would be lower than it and
    // the first would never be kept.
    if (entry.BestRank == 0 || rank < entry.BestRank) entry.BestRank = rank;
    return rank;
}

}  // namespace veltrane::economy
