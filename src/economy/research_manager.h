#pragma once

#include "economy/economy_services.h"
#include "state/game_data.h"
#include "state/ordered_map.h"
#include "state/sub_records.h"
#include "state/system_data.h"
#include "state/tile_data.h"
#include "tables/block_static_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::economy {

struct ResearchState {
    // Building type -> the technologies its tiles can install, in table order, each once.
    state::OrderedMap<std::string, std::vector<std::string>> BlockTypeResearchDict;
};

// The city's research programme: the project list, the daily progress of the queue's head,
// the research lab's arithmetic and the technologies of tiles.
struct ResearchManager {
    static constexpr int32_t ResearchLabMaxLevel = 10;

    // Remakes the city's project list from the tables (one-time projects, then the super
    // projects), keeping each project's saved progress; saved names in neither table go.
    static void InitResearch(state::GameData& city, ResearchState& research);
    // True, and FinishAllResearch set, when every project is finished.
    static bool CheckFinishAllResearch(state::GameData& city);
    // One day of research of the queue's head.
    static void Update(state::GameData& city, const state::SystemData& settings, const EconomyServices& services);

    static state::ResearchData* FindResearchData(const state::GameData& city, std::string_view Name);
    // Days a project of that base duration takes at the city's lab level.
    static float GetRealDaysNeed(float OriginDaysNeed, const state::GameData& city, const state::SystemData& settings);
    static float ResearchSpeed(int32_t Level);
    static bool ResearchFinishCheck(std::string_view Name, const state::GameData& city, const state::SystemData& settings);
    static int32_t ResearchTimesCheck(std::string_view Name, const state::GameData& city);
    // The project's effect value, finished or not; 0 for a name that is no project.
    static float ResearchEffect(std::string_view Name, const state::GameData& city);
    // The lab's monthly upkeep at a level, the difficulty applied.
    static float ResearchCostCheck(int32_t Level, int32_t GameDifficulty);
    static float ResearchLevelUpCost(int32_t Level);
    // The lab level the research window shows and works with: a level never set counts as 1.
    static int32_t ShownLabLevel(const state::GameData& city);
    static float ResearchLabPriceUp(int32_t Level);
    // The lab's jobs (low, mid, high) at the city's lab level; nothing without a lab level.
    static const std::array<int32_t, 3>* ResearchLabJobs(const state::GameData& city);
    // The text of the lab upgrade confirmation at the level the window works with; "" at the
    // top level.
    static std::string ResearchLabLevelUpText(const state::GameData& city, const EconomyServices& services);

    // Installs or removes a technology on a tile (with the tile's effects withdrawn and pushed
    // again), and copies it to the tile's type when the type is synchronised.
    static void UpdateTech(state::TileData& Tile, std::string_view TechName, bool IsAddTech, state::GameData& city,
                           const EconomyServices& services);
    // Gives every other tile of the tile's block type exactly the tile's technologies.
    static void SyncAllTechBySameBlockType(const state::TileData& Tile, state::GameData& city,
                                           const EconomyServices& services);
};

// The unlock test's view of the city: finished research, and the buildings bought with
// development points.
class CityUnlocks final : public tables::ResearchProgress {
public:
    CityUnlocks(const state::GameData& city, const state::SystemData& settings) : city_(city), settings_(settings) {}
    bool ResearchFinishCheck(std::string_view name) const override;
    bool HaveExchange(std::string_view name) const override;

private:
    const state::GameData& city_;
    const state::SystemData& settings_;
};

}  // namespace veltrane::economy
