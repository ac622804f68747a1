#pragma once

#include "game/game_context.h"
#include "state/ordered_map.h"
#include "state/tile_data.h"
#include "tables/game_constants.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace veltrane::simulation {

// The density levels of zone tiles, 1 (low) to 4 (super high). The level follows the tile's
// progress day by day up to its maximum level, which the player raises by paid upgrades (a click,
// the quick level-up mode, or the city-hall officer); a rise starts a construction, a fall comes
// only after 90 days of shortfall. One per game context.
class DensityManager {
public:
    static constexpr float Density1 = tables::DensityCapacity::Density1;
    static constexpr float Density2 = tables::DensityCapacity::Density2;
    static constexpr float Density3 = tables::DensityCapacity::Density3;
    static constexpr float Density4 = tables::DensityCapacity::Density4;
    // Density level -> the city level that unlocks it.
    static constexpr std::array<std::pair<int32_t, int32_t>, 4> DensityUnlockLevel{{{1, 0}, {2, 4}, {3, 7}, {4, 9}}};
    // Daily updates of shortfall after which a zone falls one level.
    static constexpr float kShortfallDays = 90;

    // Ids of the tiles that had an upgrade attempt today; the day clock empties it every day.
    state::OrderedSet<int32_t> UpgradedTiles;
    // Per zone kind with wealth ("LowRes"), the date after which the officer may try again.
    state::OrderedMap<std::string, float> AutoUpgradeDate;

    // The city level that unlocks a density level; levels outside 1 to 4 are never unlocked.
    static int32_t UnlockLevel(int32_t density);

    // The daily level update of a zone tile. The shortfall counter counts a day only on newDay,
    // the first update that sees the current game date.
    void UpdateDensityLevel(game::GameContext& context, state::TileData& tile, bool newDay);
    // What a one-level raise of the tile asks, as the player reads it: the text key of the
    // conditions with its placeholders filled (each condition marked met or not), and whether all
    // hold. A tile that is no zone below the top density qualifies for no raise at all.
    struct RaiseConditions {
        bool qualifies = false;
        bool met = false;
        std::string key;
        std::vector<std::pair<std::string, std::string>> values;
    };
    RaiseConditions ConditionsOf(game::GameContext& context, const state::TileData& tile) const;
    // Whether the tile's maximum level may rise by one; with ClickUpgrade the slider window opens
    // or an alert explains what is missing.
    bool CanUpgradeDensity(game::GameContext& context, state::TileData& tile, bool ClickUpgrade, bool ConsiderDemand);
    // A paid one-level upgrade, at most one attempt per tile per day.
    bool CtrlDensityUp(game::GameContext& context, state::TileData& tile, bool Alert);
    // The same raise once paid: the player's raise, which the command runner charges after its
    // check has found the tile may rise today.
    void PaidDensityUp(game::GameContext& context, state::TileData& tile);
    // Raises the maximum level; the level itself rises once the tile outgrows its old capacity.
    void TileDensityUpgrade(game::GameContext& context, state::TileData& UpgradeTile, int32_t NewLevel);
    static float BlockUpgradeCost(const state::TileData& tile, int32_t LevelGap);
    // Lowers the selected tile by one level (the answer to the density-lowering question).
    void DensityDown(game::GameContext& context, state::TileData& selected);
    // The icon of a tile that may rise; it changes nothing.
    static std::string GetUpgradePattern() { return "UpCircle"; }
    // The officer's raise of the tile, once the game scene is ready: at most one try per zone kind
    // every four days, whatever comes of it.
    void AutoUpgrade(game::GameContext& context, state::TileData& tile);
    // The game's part of a tile's marker refresh when its image is redrawn: a zone tile that may
    // rise and whose zone is in demand gets the officer's raise while he is employed; the map
    // view then only looks its icon up. The clock runs it wherever it redraws tiles, so the
    // officer works the same with a map view or without one.
    void MarkerCheck(game::GameContext& context, state::TileData& tile);

    // A run of the demand pass between two frames: while one is open, the level changes find the
    // districts once, at the first change. Nothing in that run changes a tile's kind, wealth, output
    // or land price, all that the search reads, so every later search would find the same districts
    // again and change nothing.
    class DistrictRound {
    public:
        explicit DistrictRound(DensityManager& density) : density_(density) { density_.round_ = Round::Open; }
        ~DistrictRound() { density_.round_ = Round::None; }
        DistrictRound(const DistrictRound&) = delete;
        DistrictRound& operator=(const DistrictRound&) = delete;

    private:
        DensityManager& density_;
    };

private:
    // A paid raise's effects: the rising icon, the new maximum level, the tile redrawn.
    void Raise(game::GameContext& context, state::TileData& tile);
    // Each condition of a one-level raise, unworded: the daily marker check of every tile needs
    // no more.
    struct RaiseChecks {
        bool qualifies = false;
        bool industry = false;
        bool landPrice = false;
        bool full = false;
        bool happy = false;
        bool unlocked = false;
        bool met = false;
        float need = 0;
        int32_t next = 0;
    };
    RaiseChecks ChecksOf(game::GameContext& context, const state::TileData& tile) const;
    RaiseConditions Worded(game::GameContext& context, const state::TileData& tile, const RaiseChecks& checks) const;

    enum class Round { None, Open, Searched };
    void FindDistricts(game::GameContext& context);
    Round round_ = Round::None;
};

}  // namespace veltrane::simulation
