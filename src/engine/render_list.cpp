/*
 * Keeps the sprite renderers in creation order and, beside them, a list of indexes sorted by
 * layer, order and creation, which is repaired rather than rebuilt when few entries changed.
 * Adding, removing and reordering only leave notes: a new tail, a null hole, a queued index. Build
 * settles the tail and the queue, culls in creation order and emits the visible sprites in sorted
 * order, merging in the custom renderers, which it sorts afresh. An index keeps its meaning until
 * the holes are closed, which renumbers the lists that hold it.
 */
#include "engine/internal/render_list.h"

#include "engine/custom_renderer.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"

#include <algorithm>
#include <limits>

namespace veltrane::engine {

namespace {
// Beyond this many moves at once a full sort is cheaper than moving each into place.
constexpr std::size_t kMovesBeforeSort = 64;
// Holes are closed once they are this many and a quarter of the list.
constexpr std::size_t kHolesBeforeClosing = 64;
// Marks a hole in the renumbering table, where a live renderer has its new index.
constexpr std::uint32_t kGone = std::numeric_limits<std::uint32_t>::max();
}  // namespace

void RenderList::Add(SpriteRenderer& renderer) {
    renderer.listIndex_ = static_cast<std::uint32_t>(renderers_.size());
    renderer.reorderQueued_ = false;  // a copy may carry its original's flag
    renderers_.push_back(&renderer);
    // The layer is a placeholder: Order looks up the real one before it places the renderer.
    keys_.push_back({0, renderer.order_});
}

void RenderList::Remove(SpriteRenderer& renderer) {
    // The slot stays, so indexes already held elsewhere keep their meaning. Its key stays too: the
    // hole remains in order_ at its old place, and the binary search in Insert still meets a
    // sorted list.
    renderers_[renderer.listIndex_] = nullptr;
    ++holes_;
}

void RenderList::NoteOrderChange(SpriteRenderer& renderer) {
    if (renderer.listIndex_ >= ordered_ || renderer.reorderQueued_) return;  // new ones are placed anyway
    renderer.reorderQueued_ = true;
    changed_.push_back(renderer.listIndex_);
}

void RenderList::Purge() {
    // With 64 holes a list of 256 slots is closed up, as 64 * 4 = 256; one of 257 slots waits for
    // a 65th hole.
    if (holes_ >= kHolesBeforeClosing && holes_ * 4 >= renderers_.size()) CloseHoles();
}

// For the slots A, hole, B the table becomes 0, kGone, 1, and an order_ of 2, 1, 0 becomes 1, 0.
void RenderList::CloseHoles() {
    // The order of the rest is kept: indexes are renumbered, nothing is sorted.
    renumbered_.assign(renderers_.size(), kGone);
    std::uint32_t kept = 0;
    std::size_t keptOrdered = 0;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        if (!renderers_[i]) continue;
        // ordered_ is a boundary between slots, so it must shrink by the holes below it and not by
        // those in the new tail.
        if (i < ordered_) ++keptOrdered;
        renumbered_[i] = kept;
        renderers_[i]->listIndex_ = kept;
        // `kept` never passes `i`, so moving entries down overwrites only slots that were already
        // read.
        keys_[kept] = keys_[i];
        renderers_[kept++] = renderers_[i];
    }
    renderers_.resize(kept);
    keys_.resize(kept);
    ordered_ = keptOrdered;
    holes_ = 0;
    const auto renumber = [this](std::vector<std::uint32_t>& indexes) {
        std::size_t out = 0;
        for (std::uint32_t index : indexes) {
            if (renumbered_[index] != kGone) indexes[out++] = renumbered_[index];
        }
        indexes.resize(out);
    };
    renumber(order_);
    renumber(changed_);
}

bool RenderList::Before(std::uint32_t ia, std::uint32_t ib) const {
    const Key& a = keys_[ia];
    const Key& b = keys_[ib];
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // The index makes the order total, so equal keys come out the same way from std::sort, which
    // is not stable, and from Insert.
    return ia < ib;  // creation order
}

void RenderList::SortAll(const SortingLayers& layers) {
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        SpriteRenderer* r = renderers_[i];
        if (!r) continue;
        keys_[i] = {layers.Order(r->layer_), r->order_};
        // Cleared along with changed_ below; a flag left set would make NoteOrderChange ignore
        // later changes of this renderer.
        r->reorderQueued_ = false;
    }
    order_.resize(renderers_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) { return Before(a, b); });
    changed_.clear();
    ordered_ = renderers_.size();
    layersVersion_ = layers.Version();
}

// Needs the index's key to be up to date, the index itself to be absent from order_, and the rest
// of order_ to be sorted by keys_.
void RenderList::Insert(std::uint32_t index) {
    auto at = std::upper_bound(order_.begin(), order_.end(), index,
                               [this](std::uint32_t a, std::uint32_t b) { return Before(a, b); });
    order_.insert(at, index);
}

void RenderList::Order(const SortingLayers& layers) {
    const std::size_t added = renderers_.size() - ordered_;
    // A new layer version can change the rank of any renderer, so all keys are looked up again.
    // Otherwise up to 64 moves are made one by one, and the 65th tips it to a full sort.
    if (layersVersion_ != layers.Version() || added + changed_.size() > kMovesBeforeSort) {
        SortAll(layers);
        return;
    }
    for (std::uint32_t index : changed_) {
        SpriteRenderer* r = renderers_[index];
        if (!r) continue;
        r->reorderQueued_ = false;
        // Queued renderers whose turn is still to come keep their old keys, so order_ is sorted by
        // keys_ each time Insert searches it.
        order_.erase(std::find(order_.begin(), order_.end(), index));
        keys_[index] = {layers.Order(r->layer_), r->order_};
        Insert(index);
    }
    changed_.clear();
    for (std::size_t i = ordered_; i < renderers_.size(); ++i) {
        if (SpriteRenderer* r = renderers_[i]) keys_[i] = {layers.Order(r->layer_), r->order_};
        // Holes are inserted as well, because each index below ordered_ must be in order_.
        Insert(static_cast<std::uint32_t>(i));
    }
    ordered_ = renderers_.size();
}

void RenderList::AddCustom(CustomRenderer& renderer) { customs_.push_back(&renderer); }

void RenderList::RemoveCustom(CustomRenderer& renderer) { std::erase(customs_, &renderer); }

// customsDrawn_ is a cursor that moves on from call to call within one build. Before a sprite at
// layer 1, order 5, a custom renderer at order 4 is drawn; one at order 5 waits for a sprite that
// sorts higher, or for the call with a null key, which draws all that remain.
void RenderList::EmitCustomsBefore(const Key* key, const CameraView& view, DrawList& out) {
    for (; customsDrawn_ < customOrder_.size(); ++customsDrawn_) {
        const PlacedCustom& next = customOrder_[customsDrawn_];
        if (key && (next.key.layer > key->layer || (next.key.layer == key->layer && next.key.order >= key->order))) {
            return;
        }
        next.renderer->Draw(view, out);
    }
}

void RenderList::Build(const CameraView& view, const SortingLayers& layers, DrawList& out) {
    customOrder_.clear();
    customsDrawn_ = 0;
    for (CustomRenderer* custom : customs_) {
        if (!custom->Enabled() || custom->IsDestroyed() || !custom->Owner().ActiveInHierarchy()) continue;
        customOrder_.push_back({{layers.Order(custom->SortingLayer()), custom->SortingOrder()}, custom});
    }
    // Stable, so custom renderers with equal keys are drawn in the order they were added.
    std::stable_sort(customOrder_.begin(), customOrder_.end(), [](const PlacedCustom& a, const PlacedCustom& b) {
        return a.key.layer != b.key.layer ? a.key.layer < b.key.layer : a.key.order < b.key.order;
    });
    BuildSprites(view, layers, out);
    // Draws what sorts after the last visible sprite, or everything when no sprite is visible and
    // BuildSprites returned early.
    EmitCustomsBefore(nullptr, view, out);
}

void RenderList::BuildSprites(const CameraView& view, const SortingLayers& layers, DrawList& out) {
    Order(layers);
    const Rect visible = view.WorldRect();
    placed_.resize(renderers_.size());
    bool any = false;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        const SpriteRenderer* r = renderers_[i];
        Placed& p = placed_[i];
        // placed_ still holds the last build's values, so the flag must be reset before any of the
        // skips below.
        p.visible = false;
        if (!r) continue;
        const Sprite* sprite = r->sprite_;
        if (!sprite || !r->Enabled() || r->IsDestroyed()) continue;
        const Object& owner = r->Owner();
        if (!owner.ActiveInHierarchy()) continue;
        const SpriteRenderer::Placement placement = r->PlaceAt(owner, *sprite);
        if (!visible.Overlaps(placement.world)) continue;
        p = {placement.world, true, placement.flipX, placement.flipY};
        any = true;
    }
    if (!any) return;
    for (std::uint32_t index : order_) {
        const Placed& p = placed_[index];
        if (!p.visible) continue;
        const SpriteRenderer* r = renderers_[index];
        // A custom renderer goes after the sprites of its own layer and order.
        if (customsDrawn_ < customOrder_.size()) EmitCustomsBefore(&keys_[index], view, out);
        out.items.push_back({r->sprite_, view.WorldToScreen(p.world), r->color_, 0, p.flipX, p.flipY});
    }
}

}  // namespace veltrane::engine
