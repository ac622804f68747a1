#pragma once

#include "map/tile_record_tool.h"
#include "simulation/growth_city.h"
#include "state/tile_data.h"
#include "tables/work_coefficients.h"

namespace veltrane::simulation {

// The jobs step's maps of one daily cycle: each job tile's jobs per class, and the residents of
// each wealth already kept on it.
struct WorkState {
    map::SupplyMap IDHaveLLowJobs;
    map::SupplyMap IDHaveLMidJobs;
    map::SupplyMap IDHaveLHighJobs;
    map::SupplyMap IDHaveLLowWorker;
    map::SupplyMap IDHaveLMidWorker;
    map::SupplyMap IDHaveLHighWorker;
    bool HasSpiralTower = false;
};

// Jobs: how many jobs of each class every job tile offers, and how many of them the homes'
// commuting records fill. "Low" homes fill low jobs, "Mid" homes middle ones, "High" homes high
// ones; new commuters are hired by the residents step.
class WorkManager {
public:
    explicit WorkManager(const GrowthCity& world) : world_(world), state_(world.State<WorkState>()) {}

    void Update_Pre();
    static bool IsValidTile(const state::TileData& Tile);
    // The tile's jobs; once per tile and cycle, for the built tiles that pass IsValidTile.
    void CalEnoughTiles(state::TileData& Tile);
    void Update_After() { CalNotEnoughTiles(); }
    // Trims every home's commuting against the job tiles' jobs and writes the filled and free jobs.
    void CalNotEnoughTiles();

private:
    tables::JobCounts BaseJobs(const state::TileData& Tile) const;
    float DistrictFactor(const state::TileData& Tile) const;

    const GrowthCity& world_;
    WorkState& state_;
};

}  // namespace veltrane::simulation
