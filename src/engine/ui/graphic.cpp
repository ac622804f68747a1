/*
 * Turns an image into items of the draw list, in pixels. Draw takes the tinted colour and picks a
 * way by the image's type; the pieces end in Push, the one place that appends an item and copies
 * the clip into it. A piece that UniformColor finds to be a single colour becomes a plain
 * rectangle with no sprite. Source rectangles count from the corner of the sprite's region.
 */
#include "engine/ui/graphic.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace veltrane::engine::ui {

namespace {

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void Push(const DrawContext& c, const Sprite* sprite, Rect destination, Color color) {
    if (destination.width <= 0 || destination.height <= 0 || color.a <= 0) return;
    DrawItem item;
    item.sprite = sprite;
    item.destination = destination;
    item.color = color;
    item.clipped = c.clipped;
    item.clip = c.clip;
    c.out.items.push_back(item);
}

// One piece of a sprite: a plain rectangle when the piece is one colour, else a sub-sprite.
void PushPiece(const DrawContext& c, const Sprite& sprite, Rect source, Rect destination, Color color) {
    // A border of 0 gives a source of no width or height, so its parts are dropped before the
    // lookups below.
    if (source.width <= 0 || source.height <= 0) return;
    if (auto uniform = c.system.UniformColor(sprite, source)) {
        Push(c, nullptr, destination, Times(*uniform, color));
    } else {
        Push(c, c.system.SubSprite(sprite, source), destination, color);
    }
}

}  // namespace

RectTransform* Graphic::Rect() const { return IsAttached() ? Owner().GetComponent<RectTransform>() : nullptr; }

void Image::SetSprite(std::string_view name) { sprite_ = name.empty() ? nullptr : Host().Sprites().Find(name); }

// clamp would let NaN through, so a value that isn't finite, infinity included, becomes 0.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

void Image::Draw(const DrawContext& context) {
    const Color color = DrawColor();
    if (color.a <= 0) return;
    // Filled comes before the sprite test because DrawFilled handles a missing sprite itself; a
    // sliced image without one falls to the plain rectangle.
    if (type_ == Type::Filled) {
        DrawFilled(context, color);
        return;
    }
    if (!sprite_) {
        Push(context, nullptr, context.screen, color);
        return;
    }
    if (type_ == Type::Sliced) {
        DrawSliced(context, color);
        return;
    }
    engine::Rect destination = context.screen;
    if (preserveAspect_ && sprite_->region.width > 0 && sprite_->region.height > 0) {
        const float aspect = sprite_->region.width / sprite_->region.height;
        // Fits and centres the sprite: a 200 x 100 sprite in a 300 x 100 node has aspect 2 against
        // 3, so the width becomes 200 and x moves by 50. In a 200 x 200 node the height becomes
        // 100 and y moves by 50.
        if (destination.width / destination.height > aspect) {
            const float width = destination.height * aspect;
            destination.x += (destination.width - width) / 2;
            destination.width = width;
        } else {
            const float height = destination.width / aspect;
            destination.y += (destination.height - height) / 2;
            destination.height = height;
        }
    }
    if (auto uniform = context.system.UniformColor(*sprite_, {0, 0, sprite_->region.width, sprite_->region.height})) {
        Push(context, nullptr, destination, Times(*uniform, color));
    } else {
        Push(context, sprite_, destination, color);
    }
}

void Image::DrawSliced(const DrawContext& c, Color color) {
    const Sprite& s = *sprite_;
    const float w = s.region.width, h = s.region.height;
    const float sourceX[4] = {0, border_.left, w - border_.right, w};
    const float sourceY[4] = {0, border_.top, h - border_.bottom, h};
    // The corners at their size on screen, shrunk together when the node is smaller than them.
    float left = border_.left * unitsPerPixel_ * c.pixelScale.x;
    float right = border_.right * unitsPerPixel_ * c.pixelScale.x;
    float top = border_.top * unitsPerPixel_ * c.pixelScale.y;
    float bottom = border_.bottom * unitsPerPixel_ * c.pixelScale.y;
    const engine::Rect& d = c.screen;
    if (left + right > d.width && left + right > 0) {
        // Corners of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column is empty. Width and height shrink independently.
        const float k = d.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > d.height && top + bottom > 0) {
        const float k = d.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // Whole pixels at the seams, so the pieces meet without a gap or an overlap.
    const float x[4] = {std::round(d.x), std::round(d.x + left), std::round(d.x + d.width - right),
                        std::round(d.x + d.width)};
    const float y[4] = {std::round(d.y), std::round(d.y + top), std::round(d.y + d.height - bottom),
                        std::round(d.y + d.height)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Borders wider than the sprite make the middle source negative (6 and 6 in a width of
            // 10 give -2), and PushPiece drops it.
            const engine::Rect source{sourceX[col], sourceY[row], sourceX[col + 1] - sourceX[col],
                                      sourceY[row + 1] - sourceY[row]};
            // Neighbours share an edge: with d.x 10.4 and left 5.3, the first column ends and the
            // second starts at 16.
            const engine::Rect destination{x[col], y[row], x[col + 1] - x[col], y[row + 1] - y[row]};
            PushPiece(c, s, source, destination, color);
        }
    }
}

void Image::DrawFilled(const DrawContext& c, Color color) {
    const float amount = fillAmount_;
    if (amount <= 0) return;
    const engine::Rect& d = c.screen;
    if (fillMethod_ == FillMethod::Radial360) {
        if (!sprite_) return;
        if (const Sprite* cut = c.system.RadialSprite(*sprite_, amount)) Push(c, cut, d, color);
        return;
    }
    engine::Rect destination = d;
    engine::Rect source{0, 0, sprite_ ? sprite_->region.width : 0, sprite_ ? sprite_->region.height : 0};
    if (fillMethod_ == FillMethod::Horizontal) {
        // Node and sprite are cut by the same part, so the picture is uncovered, not squeezed.
        // From the end with amount 0.25, a width of 200 gives 50 at d.x + 150, and a source width
        // of 64 gives 16 at 48.
        destination.width = d.width * amount;
        if (fillFromEnd_) destination.x = d.x + d.width - destination.width;
        const float part = source.width * amount;
        if (fillFromEnd_) source.x = source.width - part;
        source.width = part;
    } else {
        // Up from the bottom, or down from the top.
        destination.height = d.height * amount;
        // y grows downwards, so filling up from the bottom moves the top edge: a height of 80 at
        // 0.25 gives 20 at d.y + 60.
        if (!fillFromEnd_) destination.y = d.y + d.height - destination.height;
        const float part = source.height * amount;
        if (!fillFromEnd_) source.y = source.height - part;
        source.height = part;
    }
    if (!sprite_) {
        Push(c, nullptr, destination, color);
    } else {
        PushPiece(c, *sprite_, source, destination, color);
    }
}

void Image::Describe(nlohmann::json& node) const {
    node["image"] = sprite_ ? sprite_->name : std::string();
    if (type_ == Type::Filled) node["fillAmount"] = fillAmount_;
}

}  // namespace veltrane::engine::ui
