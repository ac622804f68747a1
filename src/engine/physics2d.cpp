/*
 * Answers which colliders contain a world point, using a hash grid that is brought up to date
 * lazily. Add and Remove keep one entry per collider, while moves and shape changes are only
 * queued. Each query goes through Collect, which first places the queued colliders again, then
 * tests one grid cell and the list of large colliders, and sorts its hits by serial. An entry
 * remembers the cells and bounds it was listed with, and these must match the grid for Unlist to
 * find it again.
 */
#include "engine/physics2d.h"

#include "engine/collider.h"
#include "engine/object.h"

#include <algorithm>
#include <cmath>

namespace veltrane::engine {

namespace {

// A collider over more cells than this is tested at every query instead.
constexpr std::int64_t kMostCellsListed = 64;
// Cell indexes stay far inside int32, so that a span of cells never overflows.
constexpr float kFarthestCell = float(1 << 28);

// Placement ignores these states, so a disabled or inactive collider stays listed and is filtered
// out here at query time.
bool Queryable(const Collider2D& c, std::string_view tag) {
    if (c.IsDestroyed() || !c.Enabled() || !c.Owner().ActiveInHierarchy()) return false;
    return tag.empty() || c.Owner().CompareTag(tag);
}

}  // namespace

void Physics2D::SetCellSize(float worldUnits) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(worldUnits > 0) || !std::isfinite(worldUnits)) return;
    cellSize_ = worldUnits;
    grid_.clear();
    large_.clear();
    for (Entry& entry : entries_) {
        // The default span is empty (x1 is below x0), so Unlist has nothing to search in the grid
        // just cleared, and it differs from any span CellsOf returns, so Place cannot take its
        // early return.
        entry.cells = {};  // listed nowhere
        Place(entry);
    }
}

std::int32_t Physics2D::CellIndex(float coordinate) const {
    // Floor, not truncation: at cell size 1, -0.5 belongs to cell -1, not 0. The clamp comes
    // before the cast because converting a float outside the int32 range is undefined.
    return static_cast<std::int32_t>(std::clamp(std::floor(coordinate / cellSize_), -kFarthestCell, kFarthestCell));
}

std::uint64_t Physics2D::CellKey(std::int32_t x, std::int32_t y) {
    // Going through uint32 keeps a negative y from spreading its sign bits over the x half: (-1,
    // 2) gives 0xFFFFFFFF00000002.
    return std::uint64_t(std::uint32_t(x)) << 32 | std::uint32_t(y);
}

Physics2D::Cells Physics2D::CellsOf(const std::optional<Rect>& bounds) const {
    // Without bounds (a shape of a kind the grid does not know) it is tested at every query.
    if (!bounds) return {0, 0, 0, 0, true};
    const Rect& b = *bounds;
    if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) || !std::isfinite(b.height)) {
        return {0, 0, 0, 0, true};
    }
    Cells cells{CellIndex(b.x), CellIndex(b.y), CellIndex(b.x + b.width), CellIndex(b.y + b.height)};
    // In 64 bits, as a clamped side can reach 2^29 + 1 cells. At cell size 1, bounds from 0 to 7.5
    // both ways cover 8 x 8 = 64 cells and are still listed; one more column makes 72, and the
    // collider counts as large.
    const std::int64_t count = (std::int64_t(cells.x1) - cells.x0 + 1) * (std::int64_t(cells.y1) - cells.y0 + 1);
    // Bounds of a negative size span no cell: such a shape is tested at every query.
    if (cells.x1 < cells.x0 || cells.y1 < cells.y0 || count > kMostCellsListed) cells = {0, 0, 0, 0, true};
    return cells;
}

void Physics2D::List(const Entry& entry) const {
    if (entry.cells.large) {
        large_.push_back(entry.collider);
        return;
    }
    for (std::int32_t x = entry.cells.x0; x <= entry.cells.x1; ++x) {
        for (std::int32_t y = entry.cells.y0; y <= entry.cells.y1; ++y) {
            grid_[CellKey(x, y)].push_back({entry.collider, entry.bounds});
        }
    }
}

// Works from the cells stored in the entry, so it must run before they are overwritten. Removal
// swaps in the last element; the order inside a list is free because Collect sorts its hits.
void Physics2D::Unlist(const Entry& entry) const {
    if (entry.cells.large) {
        if (auto it = std::find(large_.begin(), large_.end(), entry.collider); it != large_.end()) {
            *it = large_.back();
            large_.pop_back();
        }
        return;
    }
    const auto drop = [&](std::vector<Listed>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Listed& l) { return l.collider == entry.collider; });
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    for (std::int32_t x = entry.cells.x0; x <= entry.cells.x1; ++x) {
        for (std::int32_t y = entry.cells.y0; y <= entry.cells.y1; ++y) {
            auto it = grid_.find(CellKey(x, y));
            if (it == grid_.end()) continue;
            drop(it->second);
            // Otherwise a collider travelling across the world would leave an empty list behind in
            // each cell it had visited.
            if (it->second.empty()) grid_.erase(it);
        }
    }
}

void Physics2D::Place(Entry& entry) const {
    const std::optional<Rect> bounds = entry.collider->WorldBounds();
    const Cells cells = CellsOf(bounds);
    const Rect box = bounds.value_or(Rect{});
    // The bounds count as well as the cells: the grid holds a copy of them that Collect uses to
    // reject points, and a small move within one cell would leave that copy stale.
    if (cells == entry.cells && box.x == entry.bounds.x && box.y == entry.bounds.y && box.width == entry.bounds.width &&
        box.height == entry.bounds.height) {
        return;
    }
    Unlist(entry);
    entry.cells = cells;
    entry.bounds = box;
    List(entry);
}

void Physics2D::Add(Collider2D& collider) {
    collider.physics_ = this;
    collider.slot_ = static_cast<std::uint32_t>(entries_.size());
    collider.reshapeQueued_ = false;
    // Every ancestor counts the collider, which lets PlaceMoved skip branches without any. Remove
    // must walk the same chain to undo it.
    for (Object* o = &collider.Owner(); o; o = o->parent_) ++o->collidersInSubtree_;
    entries_.push_back({&collider, {}, {}});
    Place(entries_.back());
}

void Physics2D::Remove(Collider2D& collider) {
    Entry& entry = entries_[collider.slot_];
    Unlist(entry);
    for (Object* o = &collider.Owner(); o; o = o->parent_) --o->collidersInSubtree_;
    if (collider.reshapeQueued_) std::erase(reshaped_, &collider);
    // The last entry fills the gap, and its collider must learn the new slot. When the removed
    // collider is itself the last, this changes nothing.
    entry = entries_.back();
    entry.collider->slot_ = collider.slot_;
    entries_.pop_back();
    collider.physics_ = nullptr;
}

void Physics2D::NoteShapeChanged(Collider2D& collider) {
    // The flag keeps a collider from being queued twice, however often its shape changes between
    // queries.
    if (collider.reshapeQueued_) return;
    collider.reshapeQueued_ = true;
    reshaped_.push_back(&collider);
}

void Physics2D::NoteMoved(Object& object) {
    if (object.transformQueued_) return;
    object.transformQueued_ = true;
    moved_.push_back(&object);
}

void Physics2D::ForgetDestroyed() {
    std::erase_if(moved_, [](const Object* o) { return o->IsDestroyed(); });
}

void Physics2D::PlaceMoved() const {
    for (Collider2D* c : reshaped_) {
        c->reshapeQueued_ = false;
        Place(entries_[c->slot_]);
    }
    reshaped_.clear();
    if (moved_.empty()) return;
    // Down each moved subtree, only into the parts that hold colliders.
    for (Object* root : moved_) {
        root->transformQueued_ = false;
        walk_.assign(1, root);
        while (!walk_.empty()) {
            Object* o = walk_.back();
            walk_.pop_back();
            for (const auto& component : o->Components()) {
                // Only a collider registered here has a slot that is valid in entries_.
                if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->physics_ == this) {
                    Place(entries_[c->slot_]);
                }
            }
            for (Object* child : o->Children()) {
                if (child->collidersInSubtree_ != 0) walk_.push_back(child);
            }
        }
    }
    moved_.clear();
}

void Physics2D::Collect(Vec2 world, std::vector<Collider2D*>& out, std::string_view tag) const {
    PlaceMoved();
    if (!std::isfinite(world.x) || !std::isfinite(world.y)) return;
    // Hits are appended, and only the new part is sorted; what the caller already had in the
    // vector stays in place.
    const std::size_t first = out.size();
    if (auto it = grid_.find(CellKey(CellIndex(world.x), CellIndex(world.y))); it != grid_.end()) {
        for (const Listed& listed : it->second) {
            if (!listed.bounds.Contains(world)) continue;
            Collider2D* c = listed.collider;
            if (Queryable(*c, tag) && c->OverlapPoint(world)) out.push_back(c);
        }
    }
    // A collider is either in the grid or in this list, so no hit comes twice.
    for (Collider2D* c : large_) {
        if (Queryable(*c, tag) && c->OverlapPoint(world)) out.push_back(c);
    }
    std::sort(out.begin() + std::ptrdiff_t(first), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->Serial() < b->Serial(); });
}

void Physics2D::OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out, std::string_view tag) const {
    Collect(world, out, tag);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world, std::string_view tag) const {
    std::vector<Collider2D*> hits;
    Collect(world, hits, tag);
    return hits;
}

std::vector<Object*> Physics2D::OverlapPointObjects(Vec2 world, std::string_view tag) const {
    std::vector<Object*> objects;
    for (Collider2D* c : OverlapPointAll(world, tag)) {
        Object* o = &c->Owner();
        // An object with two colliders under the point is kept once, at the place of its
        // earlier-created one.
        if (std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    }
    return objects;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world, std::string_view tag) const {
    std::vector<Collider2D*> hits;
    Collect(world, hits, tag);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace veltrane::engine
