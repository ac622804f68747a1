#pragma once

#include "engine/math.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veltrane::engine {

class Collider2D;
class Object;

// Point queries over every enabled collider of an active object, answered in the colliders'
// creation order. The colliders are kept in a uniform grid of world cells by their bounds, so a
// query tests only the colliders whose bounds share the point's cell (and the few too large for
// the grid), whatever their number. Colliders that move with their objects, or change shape, are
// placed again before the next query.
class Physics2D {
public:
    Physics2D() = default;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The colliders containing the world point; with a tag, only those whose object has it.
    void OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out, std::string_view tag = {}) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 world, std::string_view tag = {}) const;
    // The objects of those colliders, each once.
    std::vector<Object*> OverlapPointObjects(Vec2 world, std::string_view tag = {}) const;
    Collider2D* OverlapPoint(Vec2 world, std::string_view tag = {}) const;

    std::size_t ColliderCount() const { return entries_.size(); }
    // The side of a grid cell in world units (1 to begin with, about a tile); the colliders are
    // placed again at once.
    float CellSize() const { return cellSize_; }
    void SetCellSize(float worldUnits);

private:
    friend class Collider2D;
    friend class Object;
    friend class World;

    // A collider's cells, inclusive; none for a collider without bounds, `large` for one that
    // spans more cells than are worth listing.
    struct Cells {
        std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool large = false;
        friend constexpr bool operator==(const Cells&, const Cells&) = default;
    };
    struct Entry {
        Collider2D* collider;
        Cells cells;
        Rect bounds;
    };
    // What a cell lists of a collider: its bounds, so that most are passed over without a look at
    // the collider itself.
    struct Listed {
        Collider2D* collider;
        Rect bounds;
    };

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void NoteShapeChanged(Collider2D& collider);
    void NoteMoved(Object& object);
    // Before freeing destroyed objects: they leave the queue of moved ones.
    void ForgetDestroyed();

    void PlaceMoved() const;
    void Place(Entry& entry) const;
    void Unlist(const Entry& entry) const;
    void List(const Entry& entry) const;
    Cells CellsOf(const std::optional<Rect>& bounds) const;
    std::int32_t CellIndex(float coordinate) const;
    static std::uint64_t CellKey(std::int32_t x, std::int32_t y);
    void Collect(Vec2 world, std::vector<Collider2D*>& out, std::string_view tag) const;

    float cellSize_ = 1;
    // The index is a cache of where the colliders are, brought up to date by the queries.
    mutable std::vector<Entry> entries_;                                    // by Collider2D::slot_
    mutable std::unordered_map<std::uint64_t, std::vector<Listed>> grid_;
    mutable std::vector<Collider2D*> large_;
    mutable std::vector<Object*> moved_;                                    // roots of moved subtrees
    mutable std::vector<Collider2D*> reshaped_;
    mutable std::vector<Object*> walk_;                                     // scratch of PlaceMoved
};

}  // namespace veltrane::engine
