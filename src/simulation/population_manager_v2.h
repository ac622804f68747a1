#pragma once

#include "simulation/growth_city.h"
#include "state/tile_data.h"

#include <array>
#include <vector>

namespace veltrane::simulation {

// The residents step's cycle counters per wealth level: a level whose demand is low changes its
// homes only once every ProtectDate steps. Steps skip the days a daily cycle runs over, so the
// counters are saved with the city (GameData's *WealthProtectDate) and a resumed city keeps the
// rhythm of one run straight through; a city saved before any step, or by an older version,
// starts them from its date, as if a step had run on every day since the city began.
struct PopulationState {
    bool Started = false;
    float LowWealthProtectDate = 0;
    float MidWealthProtectDate = 0;
    float HighWealthProtectDate = 0;
};

// Residents: every home grows toward the residential demand of its wealth, two newcomers to each
// free job of their class on a reachable job tile, or sheds residents who find no work.
class PopulationManager_V2 {
public:
    static constexpr float ProtectDate = 5;

    explicit PopulationManager_V2(const GrowthCity& world) : world_(world), state_(world.State<PopulationState>()) {}

    void Update();
    // The school-age and working-age groups of a home, from its residents.
    static void CalDifferentAgePeople(state::TileData& Tile);

private:
    // What newcomers of this step may still take: electricity and water (each newcomer is charged
    // at once, so that homes together never take more than the city has spare) and the free jobs
    // of each class, per job tile (by tile index, 0 on tiles that hire nobody) and in the whole
    // city (a home whose class has none walks no reach list). The tiles that had a whole free job
    // of a class when the step began: free jobs only shrink in a step, so a home that reaches none
    // of them still open walks no reach list either.
    struct StepRoom {
        float power = 0;
        float water = 0;
        std::vector<std::array<float, 3>> tileFree;
        std::array<float, 3> cityFree{};
        std::array<std::vector<uint32_t>, 3> openJobs;
    };
    bool ReachesAnOpenJob(const state::TileData& home, size_t jobClass, const StepRoom& room) const;
    void TileUpdatePopulation(state::TileData& TileToCal, StepRoom& room);
    void Grow(state::TileData& home, float change, StepRoom& room);

    const GrowthCity& world_;
    PopulationState& state_;
};

}  // namespace veltrane::simulation
