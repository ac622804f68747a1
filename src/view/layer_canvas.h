#pragma once

#include "engine/custom_renderer.h"
#include "engine/image.h"
#include "view/image_cache.h"
#include "view/map_cells.h"
#include "view/quad_batcher.h"
#include "view/zoom_steps.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrane::view {

// One tile's node of the data views (a "LayerCanvasChildPrefeb"): its figure, its bar and its
// icon, as the overlay's pass last set them. Its tinted mask is the cell's "WhiteMask", which the
// still map draws from its cached regions.
struct LayerNode {
    bool active = false;
    // The figure, the bar and the icon; off at a far zoom, where only the mask shows.
    bool graphics = true;
    std::string text;
    engine::Color textColour{1, 1, 1, 1};
    float textScale = 0.005f;
    bool bar = false;
    float barRatio = 0;
    engine::Color barColour;
    bool barSmall = false;
    const engine::Sprite* icon = nullptr;
};

// The map-space canvas of the data views ("LayerCanvas"): one node per map cell, drawn over the
// map where the camera sees it: the icons, bars and figures. Hidden, it takes the masks away.
class LayerCanvas final : public engine::CustomRenderer {
public:
    // A figure's glyphs at a text scale of 1, in world units per pixel of the font size.
    static constexpr float kFontSize = 36;

    LayerCanvas(MapCells& cells, ImageCache& images, ZoomSteps& steps) : cells_(cells), images_(images), steps_(steps) {}

    // The nodes in the order of the map cells, made for every cell on the first ask.
    std::vector<LayerNode>& Nodes();
    LayerNode* NodeOf(std::size_t cell);
    // The cell's mask in a colour, or none.
    void SetMask(std::size_t cell, const std::optional<engine::Color>& colour);

    void Draw(const engine::CameraView& view, engine::DrawList& out) override;

protected:
    void OnDisable() override;

private:
    MapCells& cells_;
    ImageCache& images_;
    ZoomSteps& steps_;
    std::vector<LayerNode> nodes_;
    QuadBatcher batch_;
};

}  // namespace veltrane::view
