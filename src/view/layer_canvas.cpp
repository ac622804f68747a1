/*
 * Keeps overlay nodes in step with the map's cells and turns the active ones into quads: icons and
 * bars through one batch, then each text as its own. Callers fill nodes through Nodes or NodeOf
 * and Draw reads them, with the cell index tying a node to its tile. Masks take another path:
 * SetMask edits the cell itself, and MapCells reports the change to its listener.
 */
#include "view/layer_canvas.h"

#include "engine/draw_batch.h"
#include "engine/engine.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace veltrane::view {
namespace {

// Where the parts of a node stand on its cell, world units from the cell's position.
constexpr engine::Vec2 kIconAt{0, 0.34f};
constexpr float kIconScale = 0.4f;
constexpr float kTextY = 0.02f;
constexpr float kBarY = -0.24f;
constexpr float kBarWidth = 0.6f;
constexpr float kBarHeight = 0.09f;
constexpr engine::Color kBarBack{0.12f, 0.14f, 0.18f, 0.85f};

std::array<engine::Vec2, 4> Box(engine::Vec2 topLeft, engine::Vec2 size) {
    return {topLeft, {topLeft.x + size.x, topLeft.y}, {topLeft.x + size.x, topLeft.y + size.y}, {topLeft.x, topLeft.y + size.y}};
}

}  // namespace

std::vector<LayerNode>& LayerCanvas::Nodes() {
    // Resizing can move the nodes, so a pointer from NodeOf must not be kept across a change in
    // the number of cells.
    if (nodes_.size() != cells_.Size()) nodes_.resize(cells_.Size());
    return nodes_;
}

LayerNode* LayerCanvas::NodeOf(std::size_t cell) {
    std::vector<LayerNode>& nodes = Nodes();
    return cell < nodes.size() ? &nodes[cell] : nullptr;
}

void LayerCanvas::SetMask(std::size_t cell, const std::optional<engine::Color>& colour) {
    if (cell >= cells_.Size()) return;
    MapCell& target = cells_.At(cell);
    const SpritePart& now = target[Part::WhiteMask];
    // Setting the same mask again costs no cell copy. Clearing leaves the colour in the part, so
    // the next check needs `active` to let that colour through again.
    if (!colour && !now.active) return;
    if (colour && now.active && now.color == *colour) return;
    const engine::Sprite* mask = images_.GetMapSprite("WhiteMask");
    cells_.Edit(target, [&](MapCell& c) {
        SpritePart& part = c[Part::WhiteMask];
        part.sprite = mask;
        part.active = colour.has_value() && mask;
        if (colour) part.color = *colour;
        part.offset = {};
        part.scale = 1;
    });
}

void LayerCanvas::OnDisable() {
    for (std::size_t i = 0; i < cells_.Size(); ++i) SetMask(i, std::nullopt);
    for (LayerNode& node : nodes_) node.active = false;
}

void LayerCanvas::Draw(const engine::CameraView& view, engine::DrawList& out) {
    if (nodes_.empty()) return;
    const engine::Rect seen = view.WorldRect();
    // One unit wider on each side, because only the cell's position is tested while its icon and
    // bar reach beyond it.
    const engine::Rect near{seen.x - 1, seen.y - 1, seen.width + 2, seen.height + 2};
    const ScreenMapping m = ScreenMapping::Of(view);
    // Draw does not call Nodes, so the counts can differ; the smaller keeps both indexes in range.
    const std::size_t count = std::min(nodes_.size(), cells_.Size());
    struct Figure {
        std::size_t node;
        engine::Vec2 at;
    };
    std::vector<Figure> figures;
    for (std::size_t i = 0; i < count; ++i) {
        const LayerNode& node = nodes_[i];
        const engine::Vec2 at = cells_.At(i).position;
        if (!node.active || !near.Contains(at)) continue;
        if (!node.graphics) continue;
        if (node.icon) batch_.Sprite(*node.icon, kIconScale, at + kIconAt, {1, 1, 1, 1});
        if (node.bar) {
            const float scale = node.barSmall ? 0.7f : 1;
            // Bars are sized in screen pixels: at 100 pixels per unit a full one is 60 by 9, and a
            // ratio of 0.5 fills 30 from the left. The ratio has to lie in 0 to 1 for the fill to
            // stay on its back.
            const engine::Vec2 size{kBarWidth * scale * m.pixelsPerUnit, kBarHeight * scale * m.pixelsPerUnit};
            const engine::Vec2 centre = m.ScreenOf(at + engine::Vec2{0, kBarY});
            const engine::Vec2 corner{centre.x - size.x / 2, centre.y - size.y / 2};
            batch_.Solid(Box(corner, size), kBarBack);
            batch_.Solid(Box(corner, {size.x * node.barRatio, size.y}), node.barColour);
        }
        if (!node.text.empty()) figures.push_back({i, at});
    }
    // Goes out before the texts, so that a neighbour's icon or bar does not cover a figure.
    if (!batch_.Empty()) batch_.Flush(steps_.At(m.pixelsPerUnit), m, out);
    engine::ui::UiSystem& ui = Host().Ui();
    for (const Figure& figure : figures) {
        const LayerNode& node = nodes_[figure.node];
        engine::ui::TextStyle style;
        // Even sizes only, so that a zoom reuses a few drawn texts.
        const int size = static_cast<int>(std::lround(LayerCanvas::kFontSize * node.textScale * m.pixelsPerUnit / 2)) * 2;
        // At a text scale of 0.005, 100 pixels per unit give 18 and 110 give 19.8, made 20. Both
        // ends of the clamp are even too.
        style.pixelSize = std::clamp(size, 10, 64);
        style.bold = true;
        style.richText = false;
        style.alignX = 0.5f;
        style.color = {1, 1, 1, 1};
        const std::shared_ptr<const engine::ui::TextTexture> text = ui.Render(node.text, style);
        if (!text || !text->sprite.image) continue;
        const engine::Rect& source = text->sprite.region;
        const engine::Vec2 centre = m.ScreenOf(figure.at + engine::Vec2{0, kTextY});
        // Rounded before the pad comes off: a text 31 wide centred on 200 starts at 184.5, rounded
        // to 185, and with a pad of 2 the quad starts at 183.
        const float left = std::round(centre.x - float(text->width) / 2) - float(text->pad);
        const float top = std::round(centre.y - float(text->height) / 2) - float(text->pad);
        engine::DrawBatch batch;
        batch.image = text->sprite.image;
        batch.quads.push_back(engine::UprightQuad({left, top, source.width, source.height}, source, node.textColour));
        out.Add(std::move(batch));
    }
}

}  // namespace veltrane::view
