#pragma once

#include "engine/camera_view.h"
#include "engine/draw_list.h"
#include "engine/math.h"
#include "engine/sorting_layers.h"

#include <cstdint>
#include <vector>

namespace veltrane::engine {

class SpriteRenderer;

// Every sprite renderer, with its back-to-front order kept from frame to frame. New renderers and
// renderers whose layer or order changed are moved into place; everything is sorted again only when
// the layers change or many renderers changed at once. A build culls in creation order (the order
// the renderers lie in memory) and then emits the visible ones in the kept order, so that only the
// visible ones are visited out of memory order.
class RenderList {
public:
    void Add(SpriteRenderer& renderer);
    void NoteOrderChange(SpriteRenderer& renderer);
    void NoteRemoval() { purge_ = true; }
    void Purge();

    // Appends what the view sees, back to front.
    void Build(const CameraView& view, const SortingLayers& layers, DrawList& out);
    std::size_t Size() const { return renderers_.size(); }

private:
    struct Placed {
        Rect world;
        bool visible;
        bool flipX;
        bool flipY;
    };
    bool Before(std::uint32_t a, std::uint32_t b) const;
    void Order(const SortingLayers& layers);
    void SortAll(const SortingLayers& layers);
    void Insert(std::uint32_t index);

    std::vector<SpriteRenderer*> renderers_;  // creation order
    std::vector<std::uint32_t> order_;        // indexes into renderers_, back to front
    std::vector<std::uint32_t> changed_;      // indexes in order_ whose key changed since
    std::vector<Placed> placed_;              // by index, refilled by every build
    std::vector<std::uint32_t> renumbered_;   // scratch of Purge
    std::size_t ordered_ = 0;                 // renderers_[0, ordered_) are in order_
    std::uint64_t layersVersion_ = 0;
    bool purge_ = false;
};

}  // namespace veltrane::engine
