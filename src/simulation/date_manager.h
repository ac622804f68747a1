#pragma once

#include "engine/component.h"
#include "engine/routine.h"
#include "game/game_context.h"
#include "game/game_manager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace veltrane::simulation {

// What the day clock shows the rest of the game.
struct DateState {
    // False while a hold condition stops the day clock, or a maintainers' run stands at its
    // limit; the construction cranes stand still then.
    bool GameResume = true;
    // The number of tiles of the city's map, taken when the game scene became ready.
    int32_t TileDataListCount = 0;
    // The day clock has begun its passes.
    bool Started = false;
    // Maintainers' runs: the day clock begins no pass once the date has reached RunUntilDate, and
    // says so in AtRunLimit, so that a run ends between two days. There the passes start no new
    // cycle and the per-frame work (the cranes, tourism) stands still; a cycle under way runs on.
    std::optional<float> RunUntilDate;
    bool AtRunLimit = false;
    // A cycle of the daily or the continuous pass is under way.
    bool DailyCycleRunning = false;
    bool ContinuousCycleRunning = false;

    // The run stands at its limit with both passes between two cycles: a save taken now holds
    // everything the passes did and nothing half done.
    bool AtRest() const { return AtRunLimit && !DailyCycleRunning && !ContinuousCycleRunning; }
};

// The scheduler of the simulation, a component of the game scene. When it is created it starts
// three routines, which all wait for the game scene to be built:
//   the day clock (Update_Date) advances GameData.Date by one day per GetPauseTime at the game
//     speed unless held, serves the save hand-over and a demolish-all, and does the month-end,
//     year-end and four-yearly work;
//   the daily pass (Update_AfterDate) runs once per observed change of the date: the reach queue,
//     jobs, residents, industry, commerce, offices, building images, education and demand;
//   the continuous pass (Update_NoDate) computes land price and pollution, satisfaction,
//     production and trade, and income over and over, paused or not.
// The passes walk the tiles in batches of 60 x the game speed per frame, fixed when they start.
class DateManager final : public engine::Component {
public:
    DateManager(game::GameContext& context, game::GameManager& manager) : context_(context), manager_(manager) {}

    // Seconds per day at a game speed: 0.8, 0.65, 0.5, 0.3, 0.15 for 1 to 5, 0.8 for any other.
    static float GetPauseTime(float GameSpeed);
    // Whether the passes may start a new cycle: no demolish-all runs, no save is waiting for the
    // clock, being written or waiting for its screenshot, and a maintainers' run is not at its limit.
    bool IsNoCoroutine() const;
    // The HUD's refresh; the first call also ends the map view's first-load phase.
    void RefreshUI();
    static bool IsNight() { return false; }
    // Writes the batch size and a processing time to the developer trace.
    void AdjustBatchSize(float processTime) const;

    int32_t CalTileCount = 125;

protected:
    void Awake() override;

private:
    using Tiles = std::vector<state::Ref<state::TileData>>;
    using TileTest = std::function<bool(state::TileData&)>;
    using TileWork = std::function<void(state::TileData&)>;

    engine::Routine Update_Date();
    engine::Routine Update_AfterDate();
    engine::Routine Update_NoDate();
    // Hands every tile that passes `valid` (every tile without one) to `work`, waiting one frame
    // after every `batch` of them.
    static engine::Routine WalkInBatches(const Tiles* tiles, int32_t batch, TileTest valid, TileWork work);

    game::GameContext& context_;
    game::GameManager& manager_;
    // A save request taken up and not yet written.
    bool saveInHand_ = false;
};

}  // namespace veltrane::simulation
