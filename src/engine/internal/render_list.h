#pragma once

#include "engine/camera_view.h"
#include "engine/draw_list.h"
#include "engine/math.h"
#include "engine/sorting_layers.h"

#include <cstdint>
#include <vector>

namespace veltrane::engine {

class CustomRenderer;
class SpriteRenderer;

// Every sprite renderer, with its back-to-front order kept from frame to frame. New renderers and
// renderers whose layer or order changed are moved into place; everything is sorted again only when
// the layers change or many renderers changed at once. A removed renderer leaves a hole that keeps
// its place in the order, so a removal costs nothing until the holes are many and are closed in one
// pass. A build culls in creation order (the order the renderers lie in memory) and then emits the
// visible ones in the kept order, so that only the visible ones are visited out of memory order.
class RenderList {
public:
    void Add(SpriteRenderer& renderer);
    void Remove(SpriteRenderer& renderer);
    void NoteOrderChange(SpriteRenderer& renderer);
    // Closes the holes once there are many.
    void Purge();
    // Components that draw themselves, placed among the sprites by their layer and order.
    void AddCustom(CustomRenderer& renderer);
    void RemoveCustom(CustomRenderer& renderer);

    // Appends what the view sees, back to front.
    void Build(const CameraView& view, const SortingLayers& layers, DrawList& out);
    std::size_t Size() const { return renderers_.size() - holes_; }

private:
    struct Placed {
        Rect world;
        bool visible;
        bool flipX;
        bool flipY;
    };
    // The draw order of a renderer, kept for holes too so that the order stays sorted around them.
    struct Key {
        int layer;
        int order;
    };
    bool Before(std::uint32_t a, std::uint32_t b) const;
    void Order(const SortingLayers& layers);
    void BuildSprites(const CameraView& view, const SortingLayers& layers, DrawList& out);
    void SortAll(const SortingLayers& layers);
    void Insert(std::uint32_t index);
    void CloseHoles();
    // Draws the custom renderers that come before `key` (all of them for null) and are not drawn yet.
    void EmitCustomsBefore(const Key* key, const CameraView& view, DrawList& out);

    std::vector<SpriteRenderer*> renderers_;  // creation order; null where one was removed
    std::vector<Key> keys_;                   // by index
    std::vector<std::uint32_t> order_;        // indexes into renderers_, back to front
    std::vector<std::uint32_t> changed_;      // indexes in order_ whose key changed since
    std::vector<Placed> placed_;              // by index, refilled by every build
    std::vector<std::uint32_t> renumbered_;   // scratch of CloseHoles
    std::size_t ordered_ = 0;                 // renderers_[0, ordered_) are in order_
    std::size_t holes_ = 0;
    std::uint64_t layersVersion_ = 0;
    std::vector<CustomRenderer*> customs_;  // creation order
    struct PlacedCustom {
        Key key;
        CustomRenderer* renderer;
    };
    std::vector<PlacedCustom> customOrder_;  // this build's, back to front
    std::size_t customsDrawn_ = 0;
};

}  // namespace veltrane::engine
