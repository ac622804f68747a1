/*
 * Composes the still map into square images and puts those in view on screen. Draw picks the step
 * for the current zoom and darkening, walks the regions in view and has DrawRegion fill them,
 * which collects the sprites in paint order and blends them one by one. Regions lie on a pixel
 * plane whose y grows downwards, so world y is negated throughout. Changes only mark regions or
 * drop them; the drawing waits for the next Draw, which ends by evicting the regions shown longest
 * ago.
 */
#include "view/map_layer_cache.h"

#include "engine/image_ops.h"
#include "engine/object.h"

#include <algorithm>
#include <cmath>

namespace veltrane::view {
namespace {

// The first sort key of CollectStill, so this order is the paint order from bottom to top.
enum Pass : int { kGround, kTint, kGrid, kBuilding, kIcons, kMasks };

// The region indexes a plane range [from, to) falls in.
std::pair<int, int> RegionSpan(float from, float to) {
    const int side = MapLayerCache::kRegionSide;
    // `to` is exclusive, hence the 1 taken off, and floor keeps negative positions apart from
    // region 0: [-100, 700) gives regions -1 to 2.
    return {static_cast<int>(std::floor(from / float(side))), static_cast<int>(std::floor((to - 1) / float(side)))};
}

}  // namespace

void MapLayerCache::SetGrid(engine::Object* gridMap, std::vector<engine::Vec2> positions, const engine::Sprite* blank) {
    gridMap_ = gridMap;
    gridPositions_ = std::move(positions);
    blank_ = blank;
    gridShown_ = gridMap_ && gridMap_->ActiveInHierarchy();
    InvalidateAll();
}

void MapLayerCache::SetBuildingLive(std::size_t index, bool live) {
    if (live_.size() <= index) live_.resize(index + 1, 0);
    if ((live_[index] != 0) == live) return;
    live_[index] = live ? 1 : 0;
    if (index < cells_->Size()) Invalidate(cells_->At(index).Bounds());
}

void MapLayerCache::Invalidate(const engine::Rect& world) {
    // Set even when no region is kept, because the stored cell bounds are out of date either way.
    boundsStale_ = true;
    for (Step& step : steps_by_use_) {
        const float ppu = step.pixelsPerUnit;
        // One pixel more on every side: a sprite's corner is rounded to the nearest pixel.
        const auto [i0, i1] = RegionSpan(world.x * ppu - 1, (world.x + world.width) * ppu + 2);
        // Negating y swaps the edges, so the world's top gives the first row. At 100 pixels per
        // unit, y 1 to 1.5 becomes -151 to -98, which is row -1.
        const auto [j0, j1] = RegionSpan(-(world.y + world.height) * ppu - 1, -world.y * ppu + 2);
        for (auto& [at, region] : step.regions) {
            const auto [i, j] = at;
            if (i >= i0 && i <= i1 && j >= j0 && j <= j1 && region.drawn) region.standIn = true;
        }
    }
}

void MapLayerCache::InvalidateAll() {
    boundsStale_ = true;
    // No old pictures remain to stand in, so the next Draw fills the whole view at once, past the
    // per-frame share.
    steps_by_use_.clear();
}

std::size_t MapLayerCache::RegionsKept() const {
    std::size_t kept = 0;
    for (const Step& step : steps_by_use_) kept += step.regions.size();
    return kept;
}

MapLayerCache::Step& MapLayerCache::StepAt(float pixelsPerUnit, bool dimmed) {
    for (auto it = steps_by_use_.begin(); it != steps_by_use_.end(); ++it) {
        if (it->pixelsPerUnit == pixelsPerUnit && it->dimmed == dimmed) {
            // Keeps the list ordered by last use, so that the back is the one to drop. Splicing
            // moves the node without copying its regions.
            steps_by_use_.splice(steps_by_use_.begin(), steps_by_use_, it);
            return steps_by_use_.front();
        }
    }
    steps_by_use_.push_front(Step{pixelsPerUnit, dimmed, {}});
    // Each zoom step kept may have its darkened twin.
    if (steps_by_use_.size() > 2 * ZoomSteps::kKept) steps_by_use_.pop_back();
    return steps_by_use_.front();
}

const MapLayerCache::Region* MapLayerCache::PlainTwin(const Step& step, std::pair<int, int> at) const {
    for (const Step& twin : steps_by_use_) {
        if (twin.dimmed || twin.pixelsPerUnit != step.pixelsPerUnit) continue;
        const auto found = twin.regions.find(at);
        return found != twin.regions.end() && found->second.drawn ? &found->second : nullptr;
    }
    return nullptr;
}

bool MapLayerCache::HasDrawnTwin(const Step& step, std::pair<int, int> at) const { return PlainTwin(step, at); }

std::shared_ptr<const engine::Image> MapLayerCache::DarkenedTwin(const Step& step, std::pair<int, int> at) const {
    const Region* plain = PlainTwin(step, at);
    if (!plain || !plain->image) return nullptr;
    // Makes a new image and leaves the plain one as it is. The masks are darkened here too, which
    // DrawRegion avoids, so they brighten once the real redraw comes.
    return std::make_shared<engine::Image>(engine::Tinted(*plain->image, DimmedColour({1, 1, 1, 1})));
}

void MapLayerCache::RefreshBounds() {
    // Many changes between two draws cost one pass over the cells. The size check also catches
    // cells added without an Invalidate.
    if (!boundsStale_ && bounds_.size() == cells_->Size()) return;
    bounds_.resize(cells_->Size());
    for (std::size_t i = 0; i < cells_->Size(); ++i) bounds_[i] = cells_->At(i).Bounds();
    boundsStale_ = false;
}

void MapLayerCache::CollectStill(const engine::Rect& world, std::vector<Still>& out) {
    out.clear();
    const auto add = [&](int pass, int order, std::size_t index, int sub, const SpritePart& part, engine::Vec2 position) {
        if (!part.active || !part.sprite) return;
        out.push_back({pass, order, static_cast<std::uint32_t>(index), sub, part.sprite, part.scale,
                       position + part.offset, part.color});
    };
    for (std::size_t i = 0; i < cells_->Size(); ++i) {
        // Relies on RefreshBounds having run, since bounds_ is indexed by cell.
        if (!bounds_[i].Overlaps(world)) continue;
        const MapCell& c = cells_->At(i);
        add(kGround, 0, i, 0, c[Part::Ground], c.position);
        add(kTint, 0, i, 0, c[Part::InnerRange], c.position);
        // A building drawn elsewhere is left out, or it would show twice.
        if (!c.craneActive && !BuildingLive(i)) add(kBuilding, c.buildingOrder, i, 0, c[Part::Building], c.position);
        add(kIcons, c.buildingOrder, i, 0, c[Part::TransportIcon], c.position);
        if (c.iconContainerActive) {
            for (std::size_t k = 0; k < c.icons.size(); ++k) {
                const SmallIcon& icon = c.icons[k];
                if (!icon.active) continue;
                add(kIcons, c.buildingOrder, i, 1 + int(k),
                    SpritePart{icon.sprite, {}, MapCell::SmallIconOffset(k, c.icons.size()), 0.5f, true}, c.position);
            }
        }
        // Sorts above the cell's small icons, which take 1, 2 and so on, as long as there are
        // fewer than 1000.
        add(kIcons, c.buildingOrder, i, 1000, c[Part::Gantanhao], c.position);
        // DrawRegion knows this mask by its 0 and keeps it bright on a darkened map.
        add(kMasks, c.buildingOrder, i, 0, c[Part::WhiteMask], c.position);
        add(kMasks, c.buildingOrder, i, 1, c[Part::Border], c.position);
        add(kMasks, c.buildingOrder, i, 2, c[Part::Range], c.position);
    }
    if (gridShown_ && blank_) {
        const SpritePart blank{blank_, {}, {}, 1, true};
        for (std::size_t g = 0; g < gridPositions_.size(); ++g) {
            // Bounds has a value here because blank_ was checked above.
            if (blank.Bounds(gridPositions_[g])->Overlaps(world)) add(kGrid, 0, g, 0, blank, gridPositions_[g]);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Still& a, const Still& b) {
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.order != b.order) return a.order < b.order;
        if (a.index != b.index) return a.index < b.index;
        return a.sub < b.sub;
    });
}

std::shared_ptr<const engine::Image> MapLayerCache::DrawRegion(const ScreenMapping& mapping, ScaledSprites& sprites,
                                                               int i, int j, bool dimmed) {
    RefreshBounds();
    // At 64 pixels per unit a region is 4 units wide: region (0, 0) covers x 0 to 4 and y -4 to 0,
    // before the extra pixel.
    const float side = float(kRegionSide), ppu = mapping.pixelsPerUnit;
    // The region's world rectangle, a pixel wider on every side for the rounding of corners.
    const engine::Rect world{(float(i) * side - 1) / ppu, -(float(j + 1) * side + 1) / ppu, (side + 2) / ppu,
                             (side + 2) / ppu};
    CollectStill(world, scratch_);
    ++regionsDrawn_;
    if (scratch_.empty()) return nullptr;
    // Asks for all the sprites before any page is read, so that first requests do not mix with the
    // blending below.
    for (const Still& still : scratch_) sprites.Get(*still.sprite, still.scale);
    auto image = std::make_shared<engine::Image>(kRegionSide, kRegionSide);
    const engine::PixelBox all{0, 0, kRegionSide, kRegionSide};
    for (const Still& still : scratch_) {
        const ScaledSprite& s = sprites.Get(*still.sprite, still.scale);
        const engine::Vec2i corner = mapping.PlaneCorner(still.at, s);
        // The data views' masks stay bright over the darkened map beneath them.
        const bool dim = dimmed && !(still.pass == kMasks && still.sub == 0);
        const engine::Color color = dim ? DimmedColour(still.color) : still.color;
        // The corner is made relative to the region: a plane x of 250 becomes -6 in region 1. A
        // sprite across a border is thus blended into both regions at matching places, and no seam
        // shows.
        engine::BlendOver(*image, all, *sprites.Page(s.page), s.region,
                          {corner.x - i * kRegionSide, corner.y - j * kRegionSide}, color);
    }
    return image;
}

void MapLayerCache::Evict() {
    std::size_t kept = RegionsKept();
    while (kept > kMaxRegions) {
        Step* oldestStep = nullptr;
        std::map<std::pair<int, int>, Region>::iterator oldest;
        for (Step& step : steps_by_use_) {
            for (auto it = step.regions.begin(); it != step.regions.end(); ++it) {
                // Regions in the current view carry the newest frame number, so they go only when
                // nothing older is left. The scan restarts for each one evicted.
                if (!oldestStep || it->second.lastShown < oldest->second.lastShown) {
                    oldestStep = &step;
                    oldest = it;
                }
            }
        }
        if (!oldestStep) return;
        oldestStep->regions.erase(oldest);
        --kept;
    }
}

void MapLayerCache::Draw(const engine::CameraView& view, engine::DrawList& out) {
    ++frame_;
    const bool gridShown = gridMap_ && gridMap_->ActiveInHierarchy();
    // The grid is painted into the regions, so showing or hiding it outdates them all. This must
    // come before StepAt, whose reference InvalidateAll would leave dangling.
    if (gridShown != gridShown_) {
        gridShown_ = gridShown;
        InvalidateAll();
    }
    const ScreenMapping mapping = ScreenMapping::Of(view);
    Step& step = StepAt(mapping.pixelsPerUnit, dimmed_);
    ScaledSprites& sprites = steps_->At(mapping.pixelsPerUnit);
    // The origin is where the plane's zero lies on screen, so the left edge is plane x -origin.x:
    // an origin of 100 on a screen 800 wide shows [-100, 700).
    const auto [i0, i1] = RegionSpan(float(-mapping.origin.x), float(mapping.screen.x - mapping.origin.x));
    const auto [j0, j1] = RegionSpan(float(-mapping.origin.y), float(mapping.screen.y - mapping.origin.y));
    // Regions with a stand-in are drawn again first come, first served in the order of the view,
    // a frame's share at a time; the others at once.
    int redraws = 0;
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            Region& region = step.regions[{i, j}];
            if (!region.drawn || region.standIn) {
                // Only regions with something to show meanwhile count against the frame's share.
                // With twenty outdated ones in a resting view, three frames draw 8, 8 and 4.
                const bool canWait = region.drawn || (dimmed_ && HasDrawnTwin(step, {i, j}));
                if (!canWait || redraws < kRedrawsPerFrame) {
                    region.image = DrawRegion(mapping, sprites, i, j, dimmed_);
                    region.drawn = true;
                    region.standIn = false;
                    redraws += canWait ? 1 : 0;
                } else if (!region.drawn) {
                    region.image = DarkenedTwin(step, {i, j});
                    region.drawn = true;
                    region.standIn = true;
                }
            }
            // Empty regions are stamped too, or they would be evicted first and collected again
            // for nothing.
            region.lastShown = frame_;
            if (!region.image) continue;
            const engine::Vec2 at = mapping.ToScreen({i * kRegionSide, j * kRegionSide});
            const float side = float(kRegionSide);
            out.Add({region.image, {engine::UprightQuad({at.x, at.y, side, side}, {0, 0, side, side}, {})}});
        }
    }
    // Runs after the loop, because erasing regions earlier could take away one still to be shown
    // this frame.
    Evict();
}

}  // namespace veltrane::view
