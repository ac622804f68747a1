#pragma once

#include "engine/component.h"
#include "engine/math.h"

#include <cstdint>
#include <vector>

namespace veltrane::engine {

class Physics2D;

// A 2D shape on an object for point queries and pointer events; it moves and scales with the object.
// Queries filter by the object's tag.
class Collider2D : public Component {
public:
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) {
        offset_ = offset;
        ShapeChanged();
    }

    virtual bool OverlapPoint(Vec2 world) const = 0;

protected:
    Collider2D() = default;
    // A copy is placed anew when it is attached.
    Collider2D(const Collider2D& other) : Component(other), offset_(other.offset_) {}
    // Where local points of the shape lie in the world, for one placement of the object.
    struct ToWorld {
        Vec2 position;
        Vec2 offset;
        Vec2 scale;
        Vec2 operator()(Vec2 local) const { return position + (offset + local) * scale; }
    };
    ToWorld Placement() const;
    // The point queries place the collider again before they next look; a shape of its own calls
    // it whenever its WorldBounds change other than by moving with its object.
    void ShapeChanged();

private:
    friend class Physics2D;
    void Attached(World& world) override;
    void Detached(World& world) override;

    Vec2 offset_;
    Physics2D* physics_ = nullptr;  // while attached
    std::uint32_t slot_ = 0;
    bool reshapeQueued_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) {
        size_ = size;
        ShapeChanged();
    }

    bool OverlapPoint(Vec2 world) const override;
    std::optional<Rect> WorldBounds() const override;

private:
    Vec2 size_{1, 1};
};

// A closed polygon of local points (even-odd rule, so any simple outline works).
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) {
        points_ = std::move(points);
        ShapeChanged();
    }

    bool OverlapPoint(Vec2 world) const override;
    std::optional<Rect> WorldBounds() const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace veltrane::engine
