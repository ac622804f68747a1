#pragma once

#include "state/game_data.h"
#include "state/tile_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrane::construction {

class Worksite;

// The construction crane of one tile (TadiaoManager_V2): scaffolding nets rise layer by layer
// with a tower crane, then everything comes down and the building is done. The motion is the
// construction's timer, so its progress lives in the tile (IsBuildToTop, FrontIsUp,
// CurrentHeight, FrontPosition, BackPosition, TadiaoPosition, and CraneLayer with
// CraneLayerPause: the layer reached and the seconds left standing there) and a saved city
// resumes it on the same frame it would have gone on.
class CraneRun {
public:
    static constexpr float FrontStartY = -0.105f;
    static constexpr float BackStartY = 0.005f;
    static constexpr float TadiaoStartY = -3.24f;
    static constexpr float BuildSpeedDefault = 0.4f;
    static constexpr float LayerHeight = state::kCraneLayerHeight;
    // Seconds the crane stands still on reaching each new layer.
    static constexpr float LayerPause = 1.0f;
    // Net pieces in front of and behind the building.
    static constexpr std::size_t PieceCount = 7;
    // The building height when the view gives none: four layers.
    static constexpr float DefaultBuildTargetHeight = 2.0f;

    // The set-up when the crane appears over the tile: the stored progress when the tile has
    // any, else everything at the ground with the tile's top and front flags cleared.
    CraneRun(state::TileData& tile, float BuildTargetHeight);

    enum class Outcome { Working, Finished };
    // One frame of `frameSeconds`; the crane moves only while `resume`. Writes the progress back
    // to the tile, except while it stands at a new layer and once it has finished (the tile's
    // IsBuilding is then false and its CurrentHeight 0, ready for the next construction).
    Outcome Step(state::TileData& tile, float frameSeconds, float GameSpeed, bool resume);

    int32_t TileId() const { return tileId_; }
    // BuildTargetHeight / LayerHeight rounded to the nearest whole number, halves to even.
    static int32_t BuildLayerOf(float BuildTargetHeight) { return RoundToLayers(BuildTargetHeight / LayerHeight); }
    static int32_t RoundToLayers(float layers);

private:
    void WriteBack(state::TileData& tile) const;

    int32_t tileId_;
    int32_t BuildLayer;
    float CurrentLayer = 1;
    float CurrentHeight = LayerHeight;
    float NewCurrentLayer = 0;
    std::array<float, PieceCount> front_{};
    std::array<float, PieceCount> back_{};
    float tadiao_ = TadiaoStartY;
    float pauseLeft_ = 0;  // > 0 while standing at a new layer
};

// The cranes at work in the running city, in the order they appeared.
class CraneWork {
public:
    const std::vector<CraneRun>& Runs() const { return runs_; }

private:
    friend void AdvanceCranes(Worksite& site, float frameSeconds);
    std::vector<CraneRun> runs_;
    const state::GameData* city_ = nullptr;
};

// One frame of every crane: a crane appears over each tile under construction that has none
// (as the map view shows it), each moves, and a finished one completes its tile
// (NoneGuihuaWindowClass.BuildFinish). The day clock calls this once a frame.
void AdvanceCranes(Worksite& site, float frameSeconds);

}  // namespace veltrane::construction
