#pragma once

#include "state/tile_data.h"

#include <functional>

namespace veltrane::simulation {

// The growth steps that the daily and the continuous pass call, in their managers' names. The
// growth rules fill them in the game context; each does nothing (and a tile test answers false)
// until it is filled, so the clock runs its schedule whether or not they are there.
struct GrowthPasses {
    struct {
        std::function<void()> Update_Pre;
        std::function<bool(state::TileData& tile)> IsValidTile;
        std::function<void(state::TileData& tile)> CalEnoughTiles;
        std::function<void()> Update_After;
    } WorkManager;
    struct {
        std::function<void()> Update;
    } PopulationManager_V2;
    struct {
        std::function<void()> Update;
    } ManManager_V2;
    struct {
        std::function<void()> Update;
    } ComManager_V2;
    struct {
        std::function<void()> Update;
    } OfficeManager;
    struct {
        std::function<void(bool OverMonth)> Update;
        std::function<void(bool OverMonth)> CalStudentAndUpdateEduLevel;
    } EduManager;
    struct {
        std::function<void()> UpdateBuildIngUnlockState;
        std::function<bool(state::TileData& tile)> IsValidTile;
        std::function<void(state::TileData& tile)> Update;
    } SatisfactionManager;
    struct {
        std::function<void()> Update_Pre;
        std::function<bool(state::TileData& tile)> IsValidTile;
        std::function<void(state::TileData& tile)> Update;
        std::function<void()> Update_Finish;
    } ProduceManager;
};

}  // namespace veltrane::simulation
