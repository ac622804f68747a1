#pragma once

#include "engine/component.h"
#include "engine/math.h"

#include <cstdint>
#include <optional>

namespace veltrane::engine::ui {

class Canvas;
class UiSystem;

// The rectangle of an interface node, in canvas units with the origin at the canvas's top-left
// and y growing downwards. The anchors (0..1 of the parent's rectangle, (0, 0) its top-left
// corner) give the reference points; the pivot (0..1 of the node's own rectangle) is the point
// placed at `anchoredPosition` from the anchors' reference point, and the size is the anchors'
// span plus `sizeDelta`. The scale shrinks or grows the node and everything below it about the
// pivot. A layout group may place the node instead of its anchors.
class RectTransform final : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 Scale() const { return scale_; }

    void SetAnchorMin(Vec2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { Set(anchorMax_, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        Set(anchorMin_, min);
        Set(anchorMax_, max);
    }
    void SetPivot(Vec2 v) { Set(pivot_, v); }
    void SetAnchoredPosition(Vec2 v) { Set(anchoredPosition_, v); }
    void SetSizeDelta(Vec2 v) { Set(sizeDelta_, v); }
    void SetScale(Vec2 v) { Set(scale_, v); }
    void SetScale(float s) { SetScale(Vec2{s, s}); }

    // A fixed size placed at `position` from an anchor point of the parent, pivot at the same
    // point of the node (anchor (0, 0) with position (10, 20): top-left corner 10 right, 20 down).
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Stretched over the parent with insets from its left, top, right and bottom edges.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // The distances of the node's top-left and bottom-right corners from the anchors' corners
    // (Unity's offsetMin and offsetMax, with y downwards).
    void SetOffsets(Vec2 topLeft, Vec2 bottomRight);

    // The width or height alone, keeping the rest.
    void SetWidth(float width) { SetSizeDelta({width - AnchorSpan().x, sizeDelta_.y}); }
    void SetHeight(float height) { SetSizeDelta({sizeDelta_.x, height - AnchorSpan().y}); }

    // Where the last layout put the node, in canvas units (scales applied).
    Rect CanvasRect() const;
    // The same in screen pixels.
    Rect ScreenRect() const;
    // The node's own size before its scale and its parents' (what Unity calls rect.size).
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Scale from the node's own units to screen pixels (the canvas's scale factor times the
    // scales of the node and its parents).
    Vec2 ScreenScale() const;
    // A screen point in the node's own units, from its top-left corner.
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The canvas that draws the node (the nearest one above it), or null.
    Canvas* OwnerCanvas() const;
    std::optional<Rect> ScreenBounds() const override;
    void Describe(nlohmann::json& node) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    friend class Text;
    Vec2 AnchorSpan() const;
    void Set(Vec2& field, Vec2 value);
    void Changed() const;
    UiSystem* System() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    Vec2 scale_{1, 1};

    // Set by the layout, once a frame.
    Rect local_;         // in the parent's own units, from the parent's top-left
    Vec2 mapOffset_;     // the node's top-left in canvas units; its own units times mapScale_ from there
    Vec2 mapScale_{1, 1};
    float canvasScale_ = 1;  // the canvas's scale factor
    Rect parentLocal_;   // the parent's own rectangle, for SetWidth of stretched nodes
    std::uint64_t drivenWalk_ = 0;  // a layout group placed it in this walk
    Rect driven_;
    std::uint64_t preferredWalk_ = 0;
    float preferredWidthHint_ = -1;
    Vec2 preferred_;
    std::uint64_t laidOutWalk_ = 0;
};

}  // namespace veltrane::engine::ui
