#include "view/amount_labels.h"

#include "engine/draw_batch.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veltrane::view {
namespace {

constexpr engine::Color kGain{0.78f, 1.0f, 0.72f, 1};
constexpr engine::Color kLoss{1.0f, 0.72f, 0.66f, 1};
constexpr engine::Color kOutline{0.08f, 0.10f, 0.14f, 1};
constexpr float kGap = 2;
// The outline: the figure drawn dark one step off in each of eight directions, under it.
constexpr std::array<engine::Vec2, 8> kRing{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

}  // namespace

int AmountLabels::PixelSizeFor(float iconHeight) {
    const int size = static_cast<int>(std::lround(iconHeight * 0.6f / 2)) * 2;
    return std::clamp(size, kSmallest, kLargest);
}

namespace {

// The text in its outline, placed so that the point `anchor` of its box (a share of its width and
// height) lies at `at` on the screen.
void DrawOutlined(engine::ui::UiSystem& ui, const std::string& words, int pixelSize, engine::Vec2 at,
                  engine::Vec2 anchor, engine::Color face, float alpha, engine::DrawList& out) {
    engine::ui::TextStyle style;
    style.pixelSize = pixelSize;
    style.bold = true;
    style.richText = false;
    style.color = {1, 1, 1, 1};
    const std::shared_ptr<const engine::ui::TextTexture> text = ui.Render(words, style);
    if (!text || !text->sprite.image) return;
    const engine::Rect& source = text->sprite.region;
    const float left = std::round(at.x - anchor.x * float(text->width)) - float(text->pad);
    const float top = std::round(at.y - anchor.y * float(text->height)) - float(text->pad);
    engine::DrawBatch batch;
    batch.image = text->sprite.image;
    // Whole pixels keep the outline crisp: one wide, two for the larger sizes.
    const float ring = style.pixelSize >= 24 ? 2 : 1;
    engine::Color outline = kOutline;
    outline.a = alpha * 0.9f;
    for (const engine::Vec2 step : kRing) {
        const engine::Rect box{left + step.x * ring, top + step.y * ring, source.width, source.height};
        batch.quads.push_back(engine::UprightQuad(box, source, outline));
    }
    face.a = alpha;
    batch.quads.push_back(engine::UprightQuad({left, top, source.width, source.height}, source, face));
    out.Add(std::move(batch));
}

}  // namespace

void AmountLabels::Draw(engine::ui::UiSystem& ui, const AmountLabel& label, engine::DrawList& out) {
    if (label.text.empty() || label.alpha <= 0) return;
    // The figure's own box starts just right of the icon, centred on its middle.
    DrawOutlined(ui, label.text, PixelSizeFor(label.iconHeight), {label.iconRight.x + kGap, label.iconRight.y}, {0, 0.5f},
                 label.gain ? kGain : kLoss, label.alpha, out);
}

void AmountLabels::DrawName(engine::ui::UiSystem& ui, const std::string& name, engine::Vec2 centre, int pixelSize,
                            engine::DrawList& out) {
    if (!name.empty()) DrawOutlined(ui, name, pixelSize, centre, {0.5f, 0.5f}, {1, 1, 1, 1}, 1, out);
}

}  // namespace veltrane::view
