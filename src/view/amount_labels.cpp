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

void AmountLabels::Draw(engine::ui::UiSystem& ui, const AmountLabel& label, engine::DrawList& out) {
    if (label.text.empty() || label.alpha <= 0) return;
    engine::ui::TextStyle style;
    style.pixelSize = PixelSizeFor(label.iconHeight);
    style.bold = true;
    style.richText = false;
    style.color = {1, 1, 1, 1};
    const std::shared_ptr<const engine::ui::TextTexture> text = ui.Render(label.text, style);
    if (!text || !text->sprite.image) return;
    const engine::Rect& source = text->sprite.region;
    // The figure's own box starts just right of the icon, centred on its middle.
    const float left = std::round(label.iconRight.x + kGap) - float(text->pad);
    const float top = std::round(label.iconRight.y - float(text->height) / 2) - float(text->pad);
    engine::DrawBatch batch;
    batch.image = text->sprite.image;
    // Whole pixels keep the outline crisp: one wide, two for the larger sizes.
    const float ring = style.pixelSize >= 24 ? 2 : 1;
    engine::Color outline = kOutline;
    outline.a = label.alpha * 0.9f;
    for (const engine::Vec2 step : kRing) {
        const engine::Rect at{left + step.x * ring, top + step.y * ring, source.width, source.height};
        batch.quads.push_back(engine::UprightQuad(at, source, outline));
    }
    engine::Color face = label.gain ? kGain : kLoss;
    face.a = label.alpha;
    batch.quads.push_back(engine::UprightQuad({left, top, source.width, source.height}, source, face));
    out.Add(std::move(batch));
}

}  // namespace veltrane::view
