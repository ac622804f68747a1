#pragma once

#include "engine/camera_view.h"
#include "engine/draw_list.h"
#include "engine/sorting_layers.h"

#include <cstdint>
#include <vector>

namespace veltrane::engine {

class SpriteRenderer;

// Every sprite renderer, kept sorted back to front. It sorts again only when a renderer was added or
// changed layer or order, or the layers changed; a frame of unchanged renderers only culls.
class RenderList {
public:
    void Add(SpriteRenderer& renderer);
    void NoteOrderChange() { dirty_ = true; }
    void NoteRemoval() { purge_ = true; }
    void Purge();

    // Appends what the view sees, back to front.
    void Build(const CameraView& view, const SortingLayers& layers, DrawList& out);
    std::size_t Size() const { return renderers_.size(); }

private:
    void Sort(const SortingLayers& layers);

    std::vector<SpriteRenderer*> renderers_;
    bool dirty_ = false;
    bool purge_ = false;
    std::uint64_t layersVersion_ = 0;
};

}  // namespace veltrane::engine
