#pragma once

#include "engine/custom_renderer.h"
#include "engine/image.h"
#include "view/map_cells.h"
#include "view/zoom_steps.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace veltrane::engine {
class Object;
}

namespace veltrane::view {

// Draws what stands still on the map, the ground, district tints, grid overlay, buildings and
// their icons, from textures cached by map region at each zoom step. A region is drawn once (from
// pre-scaled sprites, in the order of the layers: every ground, the tints, the grid, the buildings
// back to front, their icons, the masks) and again only after a cell in it changed, so a frame
// costs as many texture copies as regions are in view. Moving things draw themselves over it.
//
// A frame draws at most kRedrawsPerFrame regions that have a stand-in to show meanwhile: a region
// drawn before a change (its old picture), or a region of the darkened map whose plain twin is
// drawn (that picture darkened pixel by pixel). So a change of the whole view (a data view's
// masks, the map darkened under a window) is spread over frames on a crowded map, and a change of
// a few cells still shows in the next frame. A region with nothing to stand in for it is drawn at
// once.
class MapLayerCache final : public engine::CustomRenderer {
public:
    static constexpr int kRegionSide = 256;
    // At most this many regions are kept over all zoom steps; the least recently shown go first.
    static constexpr std::size_t kMaxRegions = 320;
    // A region of a crowded map takes about a millisecond to draw.
    static constexpr int kRedrawsPerFrame = 8;

    MapLayerCache(MapCells& cells, ZoomSteps& steps) : cells_(&cells), steps_(&steps) {}

    // The grid overlay: one cell at each position while `gridMap` is active.
    void SetGrid(engine::Object* gridMap, std::vector<engine::Vec2> positions, const engine::Sprite* blank);
    // Cells whose building something else draws now (a crane, an appearing building).
    void SetBuildingLive(std::size_t index, bool live);
    bool BuildingLive(std::size_t index) const { return index < live_.size() && live_[index]; }
    // Forgets the regions that `world` touches, at every zoom step.
    void Invalidate(const engine::Rect& world);
    void InvalidateAll();
    // The map darkened under the lifted copies of a selection. The darkened regions are cached
    // beside the plain ones, so that a frame costs the same either way.
    void SetDimmed(bool dimmed) { dimmed_ = dimmed; }
    bool Dimmed() const { return dimmed_; }
    // How much of each colour channel a darkened map keeps.
    static constexpr float kDimmedShare = 0.45f;
    // A colour as it shows on the darkened map: its red, green and blue at that share.
    static constexpr engine::Color DimmedColour(engine::Color color) {
        return {color.r * kDimmedShare, color.g * kDimmedShare, color.b * kDimmedShare, color.a};
    }

    void Draw(const engine::CameraView& view, engine::DrawList& out) override;

    // Regions drawn since the start, and kept now (for tests and benchmarks).
    std::uint64_t RegionsDrawn() const { return regionsDrawn_; }
    std::size_t RegionsKept() const;

private:
    struct Region {
        bool drawn = false;
        // Shown until the region is drawn again: what it showed before a change, or its plain
        // twin darkened.
        bool standIn = false;
        std::shared_ptr<const engine::Image> image;  // null where nothing stands
        std::uint64_t lastShown = 0;
    };
    struct Step {
        float pixelsPerUnit = 0;
        bool dimmed = false;
        std::map<std::pair<int, int>, Region> regions;
    };
    struct Still {
        int pass;
        int order;
        std::uint32_t index;
        int sub;
        const engine::Sprite* sprite;
        float scale;
        engine::Vec2 at;
        engine::Color color;
    };

    Step& StepAt(float pixelsPerUnit, bool dimmed);
    // The plain step's drawn region at the place of a darkened one, or null.
    const Region* PlainTwin(const Step& step, std::pair<int, int> at) const;
    bool HasDrawnTwin(const Step& step, std::pair<int, int> at) const;
    // That region's picture darkened pixel by pixel, the stand-in of the darkened one.
    std::shared_ptr<const engine::Image> DarkenedTwin(const Step& step, std::pair<int, int> at) const;
    std::shared_ptr<const engine::Image> DrawRegion(const ScreenMapping& mapping, ScaledSprites& sprites, int i, int j,
                                                    bool dimmed);
    void CollectStill(const engine::Rect& world, std::vector<Still>& out);
    void RefreshBounds();
    void Evict();

    MapCells* cells_;
    ZoomSteps* steps_;
    std::list<Step> steps_by_use_;
    std::vector<std::uint8_t> live_;
    std::vector<engine::Rect> bounds_;
    bool boundsStale_ = true;
    engine::Object* gridMap_ = nullptr;
    std::vector<engine::Vec2> gridPositions_;
    const engine::Sprite* blank_ = nullptr;
    bool gridShown_ = false;
    bool dimmed_ = false;
    std::vector<Still> scratch_;
    std::uint64_t frame_ = 0;
    std::uint64_t regionsDrawn_ = 0;
};

}  // namespace veltrane::view
