#include "engine/render_list.h"

#include "engine/object.h"
#include "engine/sprite_renderer.h"

#include <algorithm>

namespace veltrane::engine {

void RenderList::Add(SpriteRenderer& renderer) {
    renderers_.push_back(&renderer);
    dirty_ = true;
}

void RenderList::Purge() {
    if (!purge_) return;
    purge_ = false;
    // Removal keeps the order; nothing needs sorting again.
    std::erase_if(renderers_, [](const SpriteRenderer* r) { return r->IsDestroyed(); });
}

void RenderList::Sort(const SortingLayers& layers) {
    for (SpriteRenderer* r : renderers_) r->cachedLayer_ = layers.Order(r->layer_);
    std::sort(renderers_.begin(), renderers_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->cachedLayer_ != b->cachedLayer_) return a->cachedLayer_ < b->cachedLayer_;
        if (a->order_ != b->order_) return a->order_ < b->order_;
        return a->Serial() < b->Serial();
    });
    dirty_ = false;
    layersVersion_ = layers.Version();
}

void RenderList::Build(const CameraView& view, const SortingLayers& layers, DrawList& out) {
    if (dirty_ || layersVersion_ != layers.Version()) Sort(layers);
    const Rect visible = view.WorldRect();
    for (const SpriteRenderer* r : renderers_) {
        if (!r->sprite_ || !r->Enabled() || r->IsDestroyed() || !r->Owner().ActiveInHierarchy()) continue;
        const auto placement = r->Place();
        if (!placement || !visible.Overlaps(placement->world)) continue;
        out.items.push_back({r->sprite_, view.WorldToScreen(placement->world), r->color_, 0, placement->flipX,
                             placement->flipY});
    }
}

}  // namespace veltrane::engine
