#include "construction/crane.h"

#include "construction/tile_setup.h"
#include "construction/worksite.h"
#include "map/tile_bit_set.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veltrane::construction {
namespace {

// The stored height of piece i, or where the piece starts when a damaged save lacks it.
float Stored(const state::List<float>& list, std::size_t i, float start) {
    const std::vector<float>& values = list.Get();
    return i < values.size() ? values[i] : start;
}

void Store(state::List<float>& list, const std::array<float, CraneRun::PieceCount>& pieces) {
    std::vector<float>& values = *list;
    values.assign(pieces.begin(), pieces.end());
}

}  // namespace

int32_t CraneRun::RoundToLayers(float layers) {
    const float below = std::floor(layers);
    const float rest = layers - below;
    float rounded = below;
    if (rest > 0.5f || (rest == 0.5f && std::fmod(below, 2.0f) != 0.0f)) rounded = below + 1.0f;
    return static_cast<int32_t>(rounded);
}

CraneRun::CraneRun(state::TileData& tile, float BuildTargetHeight)
    : tileId_(tile.ID), BuildLayer(BuildLayerOf(BuildTargetHeight)) {
    if (tile.CurrentHeight != 0.0f) {
        tadiao_ = tile.TadiaoPosition;
        for (std::size_t i = 0; i < PieceCount; ++i) {
            front_[i] = Stored(tile.FrontPosition, i, FrontStartY);
            back_[i] = Stored(tile.BackPosition, i, BackStartY);
        }
        CurrentHeight = tile.CurrentHeight;
        // The layer and the pause decide when the construction finishes, so they come back as
        // saved; a crane standing at a new layer goes on to it when its pause ends.
        CurrentLayer = tile.CraneLayer;
        NewCurrentLayer = tile.CraneLayer;
        pauseLeft_ = std::clamp(tile.CraneLayerPause, 0.0f, LayerPause);
    } else {
        tadiao_ = TadiaoStartY;
        front_.fill(FrontStartY);
        back_.fill(BackStartY);
        tile.IsBuildToTop = false;
        tile.FrontIsUp = false;
    }
}

void CraneRun::WriteBack(state::TileData& tile) const {
    tile.CurrentHeight = CurrentHeight;
    Store(tile.FrontPosition, front_);
    Store(tile.BackPosition, back_);
    tile.TadiaoPosition = tadiao_;
    tile.CraneLayer = pauseLeft_ > 0.0f ? NewCurrentLayer : CurrentLayer;
    tile.CraneLayerPause = pauseLeft_;
}

CraneRun::Outcome CraneRun::Step(state::TileData& tile, float frameSeconds, float GameSpeed, bool resume) {
    if (pauseLeft_ > 0.0f) {
        pauseLeft_ -= frameSeconds;
        if (pauseLeft_ > 1e-6f) {
            tile.CraneLayerPause = pauseLeft_;
            return Outcome::Working;
        }
        pauseLeft_ = 0.0f;
        CurrentLayer = NewCurrentLayer;
        if (CurrentLayer >= static_cast<float>(BuildLayer)) tile.IsBuildToTop = true;
        WriteBack(tile);
        return Outcome::Working;
    }
    const float BuildSpeed = BuildSpeedDefault * GameSpeed;
    if (!resume) {
        WriteBack(tile);
        return Outcome::Working;
    }
    float step = BuildSpeed * frameSeconds * GameSpeed;
    if (!tile.IsBuildToTop) {
        const float h = CurrentHeight + step;
        CurrentHeight = h;
        NewCurrentLayer = std::floor(h / LayerHeight);
        const bool newLayer = NewCurrentLayer != CurrentLayer;
        if (newLayer) {
            step -= h - LayerHeight * NewCurrentLayer;
            CurrentHeight = LayerHeight * NewCurrentLayer;
        }
        if (!tile.FrontIsUp) {
            for (float& piece : front_) piece += step;
            if (NewCurrentLayer >= 2.0f) {
                CurrentHeight = LayerHeight;
                tile.FrontIsUp = true;
            }
        } else {
            // Each layer leaves one more piece standing: front pieces sort at 23 + i and back
            // pieces at 2 + i above the building, against 29 and 8 less the layer.
            for (std::size_t i = 0; i < PieceCount; ++i) {
                if (static_cast<float>(i) <= 6.0f - CurrentLayer) {
                    front_[i] += step;
                    back_[i] += step;
                }
            }
            tadiao_ += step;
            if (newLayer) {
                // The nets and the crane stand still now; the tile holds where they stand and
                // the pause, so a save made during it resumes the same wait.
                pauseLeft_ = LayerPause;
                WriteBack(tile);
                return Outcome::Working;
            }
        }
    } else {
        const float h0 = CurrentHeight;
        const float sink = 2.0f * step;
        CurrentHeight = h0 - sink;
        for (std::size_t i = 0; i < PieceCount; ++i) {
            if (static_cast<float>(i) <= 7.0f - CurrentLayer) {
                front_[i] -= sink;
                back_[i] -= sink;
            }
        }
        tadiao_ -= 3.0f * sink;
        const float L = std::ceil((h0 - sink) / LayerHeight);
        if (L != CurrentLayer) {
            CurrentLayer = L;
            if (L <= 0.0f) {
                tile.IsBuilding = false;
                tile.CurrentHeight = 0.0f;
                return Outcome::Finished;
            }
        }
    }
    WriteBack(tile);
    return Outcome::Working;
}

void AdvanceCranes(Worksite& site, float frameSeconds) {
    if (site.TimeStands()) return;
    CraneWork& work = site.Running().cranes;
    if (work.city_ != &site.City()) {
        work.runs_.clear();
        work.city_ = &site.City();
    }
    std::erase_if(work.runs_, [&](const CraneRun& run) {
        const state::TileData* tile = site.Tile(run.TileId());
        return !tile || !tile->IsBuilding;
    });
    map::TileBitSet running(site.Grid().TileCount());
    for (const CraneRun& run : work.runs_) {
        if (const std::optional<std::size_t> index = site.Grid().IndexOfId(run.TileId())) running.Set(*index);
    }
    for (std::size_t index = 0; index < site.Grid().TileCount(); ++index) {
        state::TileData& tile = site.Grid().Tile(index);
        if (!tile.IsBuilding || running.Test(index)) continue;
        const float height = site.Hooks().BuildTargetHeight ? site.Hooks().BuildTargetHeight(tile)
                                                            : CraneRun::DefaultBuildTargetHeight;
        work.runs_.emplace_back(tile, height);
    }
    const bool resume = site.GameResume();
    const float speed = site.City().GameSpeed;
    std::vector<int32_t> finished;
    for (CraneRun& run : work.runs_) {
        state::TileData* tile = site.Tile(run.TileId());
        if (tile && run.Step(*tile, frameSeconds, speed, resume) == CraneRun::Outcome::Finished) {
            site.Trace(std::to_string(run.TileId()) + "地块完成建造");
            finished.push_back(run.TileId());
        }
    }
    std::erase_if(work.runs_, [&](const CraneRun& run) {
        return std::find(finished.begin(), finished.end(), run.TileId()) != finished.end();
    });
    // Cranes that come down on the same frame complete in map order, however long each had run:
    // a city resumed from its save puts its cranes up in that order.
    std::sort(finished.begin(), finished.end(), [&](int32_t a, int32_t b) {
        return site.Grid().IndexOfId(a) < site.Grid().IndexOfId(b);
    });
    for (const int32_t id : finished) {
        if (state::TileData* tile = site.Tile(id)) BuildFinish(site, *tile);
    }
}

}  // namespace veltrane::construction
