#pragma once

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/math.h"

#include <array>
#include <string_view>

namespace veltrane::engine::ui {

class RectTransform;
class UiSystem;

// What a graphic is told when it draws: its node's rectangle on screen, the clip of the masks
// above it, the scale from canvas units to pixels, and where the items go.
struct DrawContext {
    UiSystem& system;
    DrawList& out;
    Rect screen;        // the node's rectangle in pixels
    Vec2 pixelScale;    // pixels per unit of the node's own size
    bool clipped = false;
    Rect clip;
};

// Something drawn in a node's rectangle: an image or a text. Its colour tints what it draws; a
// selectable (button, toggle) multiplies a tint of its own on top for its hover and press looks.
// A raycast target takes the pointer: the node and its ancestors hear the pointer over it.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // The colour it draws with: its colour times the tint.
    Color DrawColor() const { return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a}; }

    RectTransform* Rect() const;
    virtual void Draw(const DrawContext& context) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_;
    Color tint_;
    bool raycastTarget_ = true;
};

// Nine parts of a sprite: borders in the sprite's pixels from its left, top, right and bottom.
struct SliceBorder {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

// A sprite (or a plain rectangle of its colour) in the node's rectangle: whole, sliced in nine
// (corners kept, edges and middle stretched), or filled to a part of it (across, up, or round
// like a clock from the top).
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    // From the engine's sprites; an unknown name leaves none.
    void SetSprite(std::string_view name);
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    // Sliced: the borders in sprite pixels, and how many canvas units a sprite pixel takes.
    void SetSliced(SliceBorder border, float unitsPerPixel = 1) {
        type_ = Type::Sliced;
        border_ = border;
        unitsPerPixel_ = unitsPerPixel;
    }
    SliceBorder Border() const { return border_; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    // Limited to 0..1.
    void SetFillAmount(float amount);
    // Filled across from the right, or up from the bottom, instead.
    void SetFillFromEnd(bool fromEnd) { fillFromEnd_ = fromEnd; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    void Draw(const DrawContext& context) override;
    void Describe(nlohmann::json& node) const override;

private:
    void DrawSliced(const DrawContext& context, Color color);
    void DrawFilled(const DrawContext& context, Color color);

    const Sprite* sprite_ = nullptr;
    Type type_ = Type::Simple;
    SliceBorder border_;
    float unitsPerPixel_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool fillFromEnd_ = false;
    bool preserveAspect_ = false;
};

}  // namespace veltrane::engine::ui
