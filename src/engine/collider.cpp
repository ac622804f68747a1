#include "engine/collider.h"

#include "engine/object.h"
#include "engine/world.h"

#include <algorithm>
#include <cmath>

namespace veltrane::engine {

Vec2 Collider2D::ToWorld(Vec2 local) const {
    Vec2 position;
    Vec2 scale;
    Owner().WorldPositionAndScale(position, scale);
    return position + (offset_ + local) * scale;
}

void Collider2D::Attached(World& world) { world.physics.Add(*this); }

void Collider2D::Detached(World& world) { world.physics.NoteRemoval(); }

std::optional<Rect> BoxCollider2D::WorldBounds() const {
    if (!IsAttached()) return std::nullopt;
    const Vec2 centre = ToWorld({0, 0});
    const Vec2 scale = Owner().LossyScale();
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
    Vec2 low = ToWorld(points_.front());
    Vec2 high = low;
    for (Vec2 p : points_) {
        const Vec2 w = ToWorld(p);
        low = {std::min(low.x, w.x), std::min(low.y, w.y)};
        high = {std::max(high.x, w.x), std::max(high.y, w.y)};
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    if (!IsAttached() || points_.size() < 3) return false;
    // Even-odd crossing test on the outline in world units.
    bool inside = false;
    Vec2 previous = ToWorld(points_.back());
    for (Vec2 local : points_) {
        const Vec2 current = ToWorld(local);
        if ((current.y > world.y) != (previous.y > world.y)) {
            const float x = current.x + (world.y - current.y) * (previous.x - current.x) / (previous.y - current.y);
            if (world.x < x) inside = !inside;
        }
        previous = current;
    }
    return inside;
}

}  // namespace veltrane::engine
