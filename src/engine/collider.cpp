/*
 * Places box and polygon shapes in the world for bounds and point tests. Both take their object's
 * position and scale afresh through Placement on each query, so nothing is cached here. The
 * physics registry learns of a collider when it is attached or detached, and of shape edits
 * through ShapeChanged.
 */
#include "engine/collider.h"

#include "engine/internal/world.h"
#include "engine/object.h"

#include <algorithm>
#include <cmath>

namespace veltrane::engine {

Collider2D::ToWorld Collider2D::Placement() const {
    ToWorld placement{{}, offset_, {}};
    Owner().WorldPositionAndScale(placement.position, placement.scale);
    return placement;
}

void Collider2D::ShapeChanged() {
    // Null while detached, when there is no registry to tell.
    if (physics_) physics_->NoteShapeChanged(*this);
}

void Collider2D::Attached(World& world) { world.physics.Add(*this); }

void Collider2D::Detached(World& world) { world.physics.Remove(*this); }

std::optional<Rect> BoxCollider2D::WorldBounds() const {
    if (!IsAttached()) return std::nullopt;
    const ToWorld toWorld = Placement();
    const Vec2 centre = toWorld({0, 0});
    const Vec2 scale = toWorld.scale;
    // A negative scale mirrors the box but must not give a negative width: size 2 at scale -3 is 6
    // wide.
    const float w = std::fabs(size_.x * scale.x);
    const float h = std::fabs(size_.y * scale.y);
    return Rect{centre.x - w / 2, centre.y - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const auto bounds = WorldBounds();
    return bounds && bounds->Contains(world);
}

std::optional<Rect> PolygonCollider2D::WorldBounds() const {
    if (!IsAttached() || points_.empty()) return std::nullopt;
    const ToWorld toWorld = Placement();
    Vec2 low = toWorld(points_.front());
    Vec2 high = low;
    // Compared after placing, since a negative scale swaps lowest and highest.
    for (Vec2 p : points_) {
        const Vec2 w = toWorld(p);
        low = {std::min(low.x, w.x), std::min(low.y, w.y)};
        high = {std::max(high.x, w.x), std::max(high.y, w.y)};
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    if (!IsAttached() || points_.size() < 3) return false;
    const ToWorld toWorld = Placement();
    // Even-odd crossing test on the outline in world units.
    bool inside = false;
    // Starting from the last point includes the edge that closes the outline.
    Vec2 previous = toWorld(points_.back());
    for (Vec2 local : points_) {
        const Vec2 current = toWorld(local);
        // Exactly one end must lie above the point, which skips level edges, so the division below
        // is never by zero.
        if ((current.y > world.y) != (previous.y > world.y)) {
            const float x = current.x + (world.y - current.y) * (previous.x - current.x) / (previous.y - current.y);
            // Only crossings to the right count: for a square from 0 to 2 and point (1, 1), x = 2
            // flips once and x = 0 does not, so it is inside.
            if (world.x < x) inside = !inside;
        }
        previous = current;
    }
    return inside;
}

}  // namespace veltrane::engine
