/*
 * Collects one frame's moving sprites, bands and texture strips in batch_ and turns them into
 * screen quads with a single Flush near the end of Draw. The order of the calls is the order of
 * painting: cranes, appearing buildings, copies, their outlines, trip lines, vehicles, then
 * floating icons. DrawIcon leaves its text in amounts_, which Draw empties before the icons and
 * paints after the Flush, followed by the names over the copies. The appearing list, copies,
 * vehicles, icons, clock and dimming test may each be left out, while the cells must be set.
 */
#include "view/map_motion_layer.h"

#include "engine/engine.h"
#include "game/scene_context.h"
#include "tables/block_static_data.h"
#include "view/building_image.h"
#include "view/map_layer_cache.h"

#include <algorithm>
#include <cmath>

namespace veltrane::view {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// The crane and its nets are cut at the tile's lower edges, as if they stood in a pit.
constexpr float kGroundLine = 0.25f;
constexpr float kHalfCellWidth = 0.44f;
constexpr float kCraneReach = 8;
// The nets reach a little over the top of the building they wrap (its pivot is low in it).
constexpr float kNetTopShare = 0.6f;
constexpr float kNetMinimum = 0.5f;
constexpr float kNetMargin = 0.12f;
constexpr float kTrailWidth = 0.1f;
constexpr float kIconRise = 0.6f;
constexpr float kIconStart = 0.3f;
constexpr float kNameHeight = 0.4f;
// Floating icons stand smaller than the tile icons, so that a busy day does not bury the map.
constexpr float kIconScale = 0.6f;
constexpr float kMarkerRaise = 0.45f;
// An appearing building rises this far into its place.
constexpr float kAppearDrop = -0.12f;

// The screen quad of a band of `width` world units from a to b.
std::array<engine::Vec2, 4> Band(const ScreenMapping& m, engine::Vec2 a, engine::Vec2 b, float width) {
    const engine::Vec2 d = b - a;
    const float length = d.Length();
    // Half the width, at right angles to a-b. From (0, 0) to (2, 0) with width 0.1 it is (0,
    // 0.05). Equal ends have no direction, so a fixed normal stands in and avoids a division by
    // zero.
    const engine::Vec2 n = length > 0 ? engine::Vec2{-d.y / length, d.x / length} * (width / 2) : engine::Vec2{0, width / 2};
    return {m.ScreenOf(a + n), m.ScreenOf(b + n), m.ScreenOf(b - n), m.ScreenOf(a - n)};
}

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

// Worked out once per tile id and then kept. The returned reference stays valid while other tiles
// are added, because a std::map does not move its entries.
const std::string& MapMotionLayer::NetSuffix(const MapCell& cell) {
    const auto found = netSuffix_.find(cell.tileId);
    if (found != netSuffix_.end()) return found->second;
    const state::TileData& tile = *cell.tile;
    const std::string_view type = tile.BlockType.view();
    std::string suffix;
    if (type != "Gov" && type != "none") {
        const int32_t level = BuildingImage::GetBottomLevel(tile.TerrainType.view(), type, tile.WealthLevel.view(),
                                                            game::ContextOf(*this).Get<game::TraceSink>());
        // Level 2 gives names such as "NetBack2"; any other level keeps the plain "NetBack" and
        // "NetFront".
        if (level == 2 || level == 3) suffix = std::to_string(level);
    }
    return netSuffix_.emplace(cell.tileId, std::move(suffix)).first->second;
}

// Needs cell.tile and the image cache to be set; Draw tests the tile before it calls. The pieces
// go from back to front, so that the building stands between the two halves of the nets and of the
// crane.
void MapMotionLayer::DrawCrane(const MapCell& cell, const engine::CameraView& view) {
    const state::TileData& tile = *cell.tile;
    const ScreenMapping m = ScreenMapping::Of(view);
    // Everything stands in the tile's pit, cut at its lower edges; the nets wrap the building
    // only, while the crane rises above it.
    const auto clipUpTo = [&](float top) {
        const engine::Vec2 topLeft = m.ScreenOf({cell.position.x - kHalfCellWidth, cell.position.y + top});
        const engine::Vec2 bottomRight = m.ScreenOf({cell.position.x + kHalfCellWidth, cell.position.y - kGroundLine});
        // PixelBox holds whole pixels, so the origin is rounded down and the size up: edges at
        // 10.6 and 50.2 give x 10 and width 40.
        return engine::PixelBox{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                                static_cast<int>(std::ceil(bottomRight.x - topLeft.x)),
                                static_cast<int>(std::ceil(bottomRight.y - topLeft.y))};
    };
    const engine::PixelBox craneClip = clipUpTo(kCraneReach);
    // A target height of 1 cuts the nets 0.72 above the cell's position; a height of 0.2 counts as
    // 0.5 and cuts them at 0.42.
    const engine::PixelBox netClip = clipUpTo(kNetTopShare * std::max(cell.buildTargetHeight, kNetMinimum) + kNetMargin);
    const std::string& suffix = NetSuffix(cell);
    ImageCache& images = *s_.images;
    const engine::Color white = Dimmed({1, 1, 1, 1});
    const auto piece = [&](const engine::Sprite* sprite, float height, const engine::PixelBox& clip) {
        // A missing image leaves out its own piece only.
        if (sprite) batch_.Sprite(*sprite, 1, {cell.position.x, cell.position.y + height}, white, 0, clip);
    };
    const auto heights = [](const state::List<float>& list, std::size_t i) {
        const auto& values = list.Get();
        // A list shorter than the seven net pieces leaves the rest at height 0.
        return i < values.size() ? values[i] : 0.0f;
    };
    const engine::Sprite* back = images.GetMapSprite("NetBack" + suffix);
    const engine::Sprite* front = images.GetMapSprite("NetFront" + suffix);
    for (std::size_t i = 0; i < 7; ++i) piece(back, heights(tile.BackPosition, i), netClip);
    piece(images.GetMapSprite("Tadiao"), tile.TadiaoPosition, craneClip);
    // Until the building is at its top, the "Gongdi" image stands in for it. Neither image is
    // clipped, unlike the nets and the crane around it.
    if (!tile.IsBuildToTop) {
        if (const engine::Sprite* site = images.GetBuildingImage("Gongdi")) batch_.Sprite(*site, 0.975f, cell.position, white);
    } else {
        const SpritePart& building = cell[Part::Building];
        if (building.sprite) {
            batch_.Sprite(*building.sprite, building.scale, cell.position + building.offset, Dimmed(building.color));
        }
    }
    // Takes the same height as the back half, so that the two halves move as one.
    piece(images.GetMapSprite("TadiaoFront"), tile.TadiaoPosition, craneClip);
    for (std::size_t i = 0; i < 7; ++i) piece(front, heights(tile.FrontPosition, i), netClip);
}

void MapMotionLayer::DrawCell(const MapCell& cell) {
    // A copy's mask (a tool's mark) tints the tile over its building.
    for (Part part : {Part::Ground, Part::Building, Part::WhiteMask, Part::Gantanhao, Part::Border, Part::Range}) {
        const SpritePart& p = cell[part];
        // A part faded to zero alpha adds no quad. The colours go in as they are, without the
        // dimming that the cranes get.
        if (p.active && p.sprite && p.color.a > 0) batch_.Sprite(*p.sprite, p.scale, cell.position + p.offset, p.color);
    }
    // A copy's small icons (the placement preview's marks) as the still layer draws a cell's.
    if (!cell.iconContainerActive) return;
    for (std::size_t k = 0; k < cell.icons.size(); ++k) {
        const SmallIcon& icon = cell.icons[k];
        if (!icon.active || !icon.sprite) continue;
        // The offset counts all the icon slots, so a hidden icon leaves a gap and the others keep
        // their places.
        batch_.Sprite(*icon.sprite, 0.5f, cell.position + MapCell::SmallIconOffset(k, cell.icons.size()), {1, 1, 1, 1});
    }
}

// Only the colour and the active flag come from the border part; the images are the separate
// edges.
void MapMotionLayer::DrawBorder(const CopyTile& copy) {
    const SpritePart& border = copy.cell[Part::Border];
    if (!border.active || !s_.images) return;
    for (std::size_t k = 0; k < copy.borderEdges.size(); ++k) {
        if (!copy.borderEdges[k]) continue;
        // Edges count from 0 but their images from 1: borderEdges[0] draws "BorderEdge1".
        if (const engine::Sprite* edge = s_.images->GetMapSprite("BorderEdge" + std::to_string(k + 1))) {
            batch_.Sprite(*edge, 1, copy.cell.position, border.color);
        }
    }
}

void MapMotionLayer::DrawLine(const TripLine& line, const engine::CameraView& view) {
    if (line.points.size() < 2) return;
    const ScreenMapping m = ScreenMapping::Of(view);
    const std::size_t segments = line.points.size() - 1;
    // The repeats are shared out evenly by segment, not by length: a scale of 6 over 3 segments
    // gives each 2.
    const float perSegment = line.textureScale / float(segments);
    for (std::size_t k = 0; k < segments; ++k) {
        const engine::Vec2 a = line.points[k], b = line.points[k + 1];
        if (!line.texture) {
            batch_.Solid(Band(m, a, b, line.width), {1, 1, 1, 1});
            continue;
        }
        // The texture runs along the band `perSegment` times, shifted by the scroll.
        float u = float(k) * perSegment + line.Offset;
        const float end = u + perSegment;
        // The small tolerance keeps rounding from leaving a sliver at the end. A scale of 0 makes
        // u equal to end, so the loop, with its division by perSegment, is not entered.
        while (u < end - 1e-4f) {
            // Cuts at every whole number, so that no piece reads past the texture's edge. With
            // perSegment 1.5 and offset 0.25, the first segment runs from 0.25 to 1.75 and is cut
            // at 1, halfway along the band.
            const float next = std::min(std::floor(u) + 1, end);
            const float t0 = (u - (end - perSegment)) / perSegment, t1 = (next - (end - perSegment)) / perSegment;
            // Both ends subtract the floor of u. A piece that stops at a whole number thus ends at
            // 1, where its own floor would give 0.
            const float u0 = u - std::floor(u), u1 = next - std::floor(u);
            batch_.Strip(*line.texture, 1, Band(m, Lerp(a, b, t0), Lerp(a, b, t1), line.width), u0, u1, {1, 1, 1, 1});
            u = next;
        }
    }
}

void MapMotionLayer::DrawIcon(const FloatingIcon& icon, double now, const ScreenMapping& m) {
    if (!icon.sprite) return;
    const float t = static_cast<float>(std::clamp((now - icon.started) / AnimateManager::kClipSeconds, 0.0, 1.0));
    // Full until 0.7 of the clip, then down to 0 at its end: t = 0.85 gives 0.5.
    const float fade = t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.3f;
    engine::Vec2 at = icon.position;
    float alpha = fade;
    switch (icon.kind) {
        case FloatingIcon::Kind::Up: at.y += kIconStart + kIconRise * t; break;
        // Runs the upward path backwards, from 0.9 above the position down to 0.3.
        case FloatingIcon::Kind::Down: at.y += kIconStart + kIconRise * (1 - t); break;
        case FloatingIcon::Kind::Slow: {
            // The slow clip has its own length and fade, so neither t nor fade applies here: s =
            // 0.9 gives alpha 0.5.
            const float s = static_cast<float>(std::clamp((now - icon.started) / AnimateManager::kSlowClipSeconds, 0.0, 1.0));
            at.y += kIconStart + kIconRise * s;
            alpha = s < 0.8f ? 1 : 1 - (s - 0.8f) / 0.2f;
            break;
        }
        case FloatingIcon::Kind::Splash:
            // A marker stands over its tile's upper corner; one taller than that stands on the tile's centre.
            at.y += std::max(kMarkerRaise, icon.sprite->WorldSize().y * kIconScale / 2);
            // Pulses between 0.5 and 1 once a second for as long as the marker is shown.
            alpha = 0.75f + 0.25f * std::sin(static_cast<float>(now - icon.started) * 2 * kPi);
            break;
    }
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    batch_.Sprite(*icon.sprite, kIconScale, at, {1, 1, 1, alpha});
    if (icon.text.empty()) return;
    const engine::Sprite& sprite = *icon.sprite;
    const engine::Vec2 size = sprite.WorldSize() * (kIconScale * m.pixelsPerUnit);
    const engine::Vec2 pivot = m.ScreenOf(at);
    // The pivot is measured from the sprite's lower left; the screen runs down.
    const engine::Vec2 right{pivot.x + (1 - sprite.pivot.x) * size.x, pivot.y - (1 - sprite.pivot.y) * size.y + size.y / 2};
    amounts_.push_back({icon.text, right, size.y, icon.kind != FloatingIcon::Kind::Down, alpha});
}

// Asks the source at each call, so a change of the dimming shows in the next sprite queued.
engine::Color MapMotionLayer::Dimmed(engine::Color color) const {
    if (!s_.dimmed || !s_.dimmed()) return color;
    return MapLayerCache::DimmedColour(color);
}

void MapMotionLayer::Draw(const engine::CameraView& view, engine::DrawList& out) {
    const engine::Rect seen = view.WorldRect();
    // What stands partly off screen still shows its part on it.
    const engine::Rect near{seen.x - 1, seen.y - 6, seen.width + 2, seen.height + 7};
    const auto inView = [&](engine::Vec2 p) { return near.Contains(p); };
    MapCells& cells = *s_.cells;
    for (std::size_t i = 0; i < cells.Size(); ++i) {
        const MapCell& cell = cells.At(i);
        if (cell.craneActive && cell.tile && inView(cell.position)) DrawCrane(cell, view);
    }
    if (s_.appearing) {
        const double now = s_.now ? s_.now() : 0;
        for (const Appearing& a : *s_.appearing) {
            const MapCell& cell = cells.At(a.cell);
            const SpritePart& building = cell[Part::Building];
            if (!building.active || !building.sprite || !inView(cell.position)) continue;
            const float t = static_cast<float>(std::clamp((now - a.started) / Appearing::kSeconds, 0.0, 1.0));
            engine::Color color = Dimmed(building.color);
            color.a *= t;
            // Starts 0.12 low and fully transparent; after 0.25 s, half of kSeconds, it is 0.06
            // low at half its alpha.
            const engine::Vec2 at = cell.position + building.offset + engine::Vec2{0, kAppearDrop * (1 - t)};
            batch_.Sprite(*building.sprite, building.scale, at, color);
        }
    }
    const ScreenMapping m = ScreenMapping::Of(view);
    if (s_.copies) {
        for (const CopyTile& copy : s_.copies->Copies()) {
            if (copy.active && inView(copy.cell.position)) DrawCell(copy.cell);
        }
        // Outlines lie above every copy, so that a neighbour's copy never covers an edge.
        for (const CopyTile& copy : s_.copies->Copies()) {
            if (copy.active && inView(copy.cell.position)) DrawBorder(copy);
        }
        for (const TripLine& line : s_.copies->Lines()) {
            // No test against the view here, as a line can cross the screen with its points
            // outside; Flush drops the quads that miss it.
            if (line.active) DrawLine(line, view);
        }
    }
    if (s_.vehicles) {
        for (const VehicleData& v : s_.vehicles->RunningVehicleIDList()) {
            if (v.PathList.empty()) continue;
            const std::vector<engine::Vec2> trail = v.Trail();
            // Written as k + 1 < size, because size() - 1 would wrap round to a huge number for an
            // empty trail.
            for (std::size_t k = 0; k + 1 < trail.size(); ++k) {
                batch_.Solid(Band(m, trail[k], trail[k + 1], kTrailWidth), v.LineColor);
            }
            // The batcher turns positive angles clockwise on the screen, so the minus makes
            // arrowDegrees count counterclockwise.
            if (v.arrowSprite && inView(v.arrow)) batch_.Sprite(*v.arrowSprite, 0.6f, v.arrow, {1, 1, 1, 1}, -v.arrowDegrees);
            if (v.vehicleSprite && inView(v.vehicle)) batch_.Sprite(*v.vehicleSprite, 0.8f, v.vehicle, {1, 1, 1, 1});
        }
    }
    // Emptied even when there are no icons, or the last frame's amounts would be painted again.
    amounts_.clear();
    if (s_.icons) {
        const double now = s_.now ? s_.now() : 0;
        for (const auto& [tile, markers] : s_.icons->Markers()) {
            for (const FloatingIcon& icon : markers) {
                if (inView(icon.position)) DrawIcon(icon, now, m);
            }
        }
        for (const FloatingIcon& icon : s_.icons->Running()) {
            if (inView(icon.position)) DrawIcon(icon, now, m);
        }
    }
    // Must come before the labels: they go straight to `out`, and text added earlier would lie
    // under the icons.
    if (!batch_.Empty()) batch_.Flush(s_.steps->At(m.pixelsPerUnit), m, out);
    for (const AmountLabel& amount : amounts_) AmountLabels::Draw(Host().Ui(), amount, out);
    if (!s_.copies) return;
    // The names over the copies stand about half a tile high, within readable sizes.
    const int nameSize = std::clamp(static_cast<int>(std::lround(m.pixelsPerUnit * kNameHeight / 2)) * 2, 14, 40);
    for (const CopyTile& copy : s_.copies->Copies()) {
        if (copy.active && !copy.label.empty() && inView(copy.labelAt)) {
            AmountLabels::DrawName(Host().Ui(), copy.label, m.ScreenOf(copy.labelAt), nameSize, out);
        }
    }
}

}  // namespace veltrane::view
