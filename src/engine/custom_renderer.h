#pragma once

#include "engine/camera_view.h"
#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/sorting_layers.h"

#include <string>

namespace veltrane::engine {

// A component that draws itself: many sprites, cached layers, lines. Its draw items go into the
// frame where its sorting layer and order place it among the sprite renderers (after those of the
// same layer and order), while it is enabled and its object active.
class CustomRenderer : public Component {
public:
    const std::string& SortingLayer() const { return layer_; }
    void SetSortingLayer(std::string layer) { layer_ = std::move(layer); }
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    // Appends what it shows through `view` (the main camera's), back to front, in screen pixels.
    virtual void Draw(const CameraView& view, DrawList& out) = 0;

private:
    void Attached(World& world) override;
    void Detached(World& world) override;

    std::string layer_{SortingLayers::kDefault};
    int order_ = 0;
};

}  // namespace veltrane::engine
