#pragma once

#include "engine/custom_renderer.h"
#include "engine/image.h"
#include "game/trace.h"
#include "state/game_data.h"
#include "view/image_cache.h"
#include "view/map_cells.h"
#include "view/quad_batcher.h"
#include "view/zoom_steps.h"

#include <cstdint>
#include <vector>

namespace veltrane::view {

// One clone of a map cell on the time machine's canvas: its ground and, while shown, its building.
struct SnapshotCell {
    const engine::Sprite* ground = nullptr;
    const engine::Sprite* building = nullptr;
    int32_t buildingOrder = 0;
    bool showBuilding = false;
};

// The time machine's canvas ("CopyNode3"): a clone of every map cell, painted from a snapshot of
// the city and drawn over the whole map while it is shown, grounds first, then the buildings row
// by row.
class WatchCanvas final : public engine::CustomRenderer {
public:
    WatchCanvas(MapCells& cells, ImageCache& images, ZoomSteps& steps, const game::TraceSink& trace)
        : cells_(cells), images_(images), steps_(steps), trace_(trace) {}

    // WatchModeFatherNodeClass.CopyRealMap: the clones of the cells as they stand, buildings only.
    void CopyRealMap();
    // ShowMap: paints the snapshot under `key`; the city hall's picture takes the level it had
    // then (`govLevel`).
    void Paint(const std::vector<state::Ref<state::SimpleTileData>>& snapshot, int32_t govLevel);
    const std::vector<SnapshotCell>& Clones() const { return clones_; }

    void Draw(const engine::CameraView& view, engine::DrawList& out) override;

private:
    MapCells& cells_;
    ImageCache& images_;
    ZoomSteps& steps_;
    const game::TraceSink& trace_;
    std::vector<SnapshotCell> clones_;
    std::vector<std::size_t> drawOrder_;
    QuadBatcher batch_;
};

}  // namespace veltrane::view
