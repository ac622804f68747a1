#pragma once

#include "engine/component.h"
#include "engine/math.h"

#include <vector>

namespace veltrane::engine {

// A 2D shape on an object for point queries and pointer events; it moves and scales with the object.
// Queries filter by the object's tag.
class Collider2D : public Component {
public:
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    virtual bool OverlapPoint(Vec2 world) const = 0;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    // Where a local point of the shape lies in the world.
    Vec2 ToWorld(Vec2 local) const;

private:
    void Attached(World& world) override;
    void Detached(World& world) override;

    Vec2 offset_;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    bool OverlapPoint(Vec2 world) const override;
    std::optional<Rect> WorldBounds() const override;

private:
    Vec2 size_{1, 1};
};

// A closed polygon of local points (even-odd rule, so any simple outline works).
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }

    bool OverlapPoint(Vec2 world) const override;
    std::optional<Rect> WorldBounds() const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace veltrane::engine
