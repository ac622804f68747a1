#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/ui_event.h"
#include "engine/weak_ref.h"

namespace veltrane::engine::ui {

class RectTransform;
class Scrollbar;

// A view into content larger than itself: dragging (once past the pointer's drag threshold) moves
// the content with the pointer, the wheel moves it by `wheelStep` units a notch, and it never
// leaves the viewport's edges. The position is normalised like Unity's: vertically 1 at the top
// and 0 at the bottom, horizontally 0 at the left.
class ScrollRect final : public Component {
public:
    RectTransform* Content() const;
    RectTransform* Viewport() const;
    void SetContent(RectTransform* content);
    void SetViewport(RectTransform* viewport);
    void SetScrollbar(Scrollbar* vertical);
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    float WheelStep() const { return wheelStep_; }
    void SetWheelStep(float units) { wheelStep_ = units; }

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    bool Dragging() const { return dragging_; }
    UiEvent<>& onValueChanged() { return onValueChanged_; }

protected:
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // How far the content can move from its top-left: the content's size beyond the viewport's.
    Vec2 Range() const;
    void MoveTo(Vec2 offset);
    Vec2 Offset() const;

    UiEvent<> onValueChanged_;
    WeakRef<RectTransform> content_;
    WeakRef<RectTransform> viewport_;
    WeakRef<Scrollbar> scrollbar_;
    bool vertical_ = true;
    bool horizontal_ = false;
    float wheelStep_ = 60;
    bool dragging_ = false;
    Vec2 dragStartOffset_;
};

// The bar beside a scroll view: its handle's length shows how much of the content is in view and
// its place where; dragging the handle or pressing the track scrolls.
class Scrollbar final : public Component {
public:
    void SetHandle(RectTransform* handle);
    RectTransform* Handle() const;
    // 0 bottom .. 1 top, as the scroll view's vertical position; the handle's share of the track.
    float Value() const { return value_; }
    float HandleSize() const { return size_; }
    void Show(float value, float size);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

protected:
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override {}
    void RemapReferences(const CloneMap& map) override;

private:
    void FromPointer(Vec2 screen);

    UiEvent<float> onValueChanged_;
    WeakRef<RectTransform> handle_;
    float value_ = 1;
    float size_ = 1;
    float grab_ = 0.5f;  // where on the handle the pointer took it, 0..1
};

}  // namespace veltrane::engine::ui
