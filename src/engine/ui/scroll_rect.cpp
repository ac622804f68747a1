/*
 * Scrolls content by moving its anchored position, and keeps a scrollbar in step with it. Drags,
 * the wheel and the normalised setters all end in MoveTo, which clamps the offset and reports a
 * real change. Each LateUpdate clamps again and pushes the position and visible share to the bar
 * through Show, which raises no event. In the other direction, pointer input on the bar raises its
 * value event, whose listener sets the view's vertical position.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace veltrane::engine::ui {

RectTransform* ScrollRect::Content() const { return content_.Get(); }

// Without a viewport of its own choosing, the view uses the rectangle of the object it sits on.
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = viewport_.Get()) return viewport;
    return IsAttached() ? Owner().GetComponent<RectTransform>() : nullptr;
}

void ScrollRect::SetContent(RectTransform* content) { content_ = content; }
void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport; }
void ScrollRect::SetScrollbar(Scrollbar* vertical) {
    scrollbar_ = vertical;
    if (vertical) {
        // The listener holds a weak reference, so a bar that outlives the view finds null and does
        // nothing.
        vertical->onValueChanged().AddListener([self = WeakRef<ScrollRect>(this)](float value) {
            if (ScrollRect* view = self.Get()) view->SetVerticalNormalizedPosition(value);
        });
    }
}

// Content 1000 high in a viewport 400 high can move 600; content smaller than the viewport gives 0
// rather than a negative range. A missing content or viewport also gives 0, which pins the content
// at its rest position.
Vec2 ScrollRect::Range() const {
    const RectTransform* content = Content();
    const RectTransform* viewport = Viewport();
    if (!content || !viewport) return {0, 0};
    const Vec2 c = content->Size(), v = viewport->Size();
    return {std::max(c.x - v.x, 0.0f), std::max(c.y - v.y, 0.0f)};
}

// How far the content has moved left and up from where it rests: positive inwards.
Vec2 ScrollRect::Offset() const {
    const RectTransform* content = Content();
    if (!content) return {0, 0};
    const Vec2 p = content->AnchoredPosition();
    return {-p.x, -p.y};
}

// An axis that is switched off keeps its current offset, whatever the caller asks for. The early
// return on an unchanged offset matters because LateUpdate calls this each time: without it the
// handlers would run even when nothing moved.
void ScrollRect::MoveTo(Vec2 offset) {
    RectTransform* content = Content();
    if (!content) return;
    const Vec2 range = Range();
    const Vec2 current = Offset();
    Vec2 wanted{horizontal_ ? std::clamp(offset.x, 0.0f, range.x) : current.x,
                vertical_ ? std::clamp(offset.y, 0.0f, range.y) : current.y};
    if (!std::isfinite(wanted.x)) wanted.x = 0;
    if (!std::isfinite(wanted.y)) wanted.y = 0;
    if (wanted == current) return;
    content->SetAnchoredPosition({-wanted.x, -wanted.y});
    onValueChanged_.Invoke();
}

// With a range of 600, an offset of 150 gives 0.75. Content that has no room to move counts as
// being at the top.
float ScrollRect::VerticalNormalizedPosition() const {
    const float range = Range().y;
    return range > 0 ? 1 - Offset().y / range : 1;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (!std::isfinite(position)) return;
    const float range = Range().y;
    MoveTo({Offset().x, (1 - std::clamp(position, 0.0f, 1.0f)) * range});
}

float ScrollRect::HorizontalNormalizedPosition() const {
    const float range = Range().x;
    return range > 0 ? Offset().x / range : 0;
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    if (!std::isfinite(position)) return;
    MoveTo({std::clamp(position, 0.0f, 1.0f) * Range().x, Offset().y});
}

// Remembers the offset at the start, because OnDrag works from the whole distance since the press
// and not from steps between events.
void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (data.button != MouseButton::Left) return;
    dragging_ = true;
    dragStartOffset_ = Offset();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_) return;
    const RectTransform* viewport = Viewport();
    if (!viewport) return;
    // The content follows the pointer from where it was pressed.
    const Vec2 scale = viewport->ScreenScale();
    // With a screen scale of 2, a pointer 40 pixels above the press point adds 20 units to the
    // starting offset. Measuring from the press means clamping at an edge builds up no drift.
    const Vec2 moved = data.position - data.pressPosition;
    MoveTo({dragStartOffset_.x - moved.x / (scale.x != 0 ? scale.x : 1),
            dragStartOffset_.y - moved.y / (scale.y != 0 ? scale.y : 1)});
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

// A positive wheel delta lowers the offset, towards the top or left. The wheel drives the
// horizontal axis only when vertical scrolling is off.
void ScrollRect::OnScroll(const PointerEventData& data) {
    const Vec2 offset = Offset();
    if (vertical_) {
        MoveTo({offset.x, offset.y - data.scrollDelta.y * wheelStep_});
    } else if (horizontal_) {
        MoveTo({offset.x - data.scrollDelta.y * wheelStep_, offset.y});
    }
}

void ScrollRect::OnDisable() { dragging_ = false; }

void ScrollRect::LateUpdate() {
    // Content that shrank leaves no gap: it stays within its range.
    MoveTo(Offset());
    if (Scrollbar* bar = scrollbar_.Get()) {
        const RectTransform* content = Content();
        const RectTransform* viewport = Viewport();
        const float c = content ? content->Height() : 0, v = viewport ? viewport->Height() : 0;
        // The handle's share is the viewport's height over the content's: 400 over 1000 gives 0.4,
        // capped at 1 when everything fits.
        bar->Show(VerticalNormalizedPosition(), c > 0 ? std::min(v / c, 1.0f) : 1);
        // The half unit of slack keeps the bar hidden when the content is taller by only a
        // fraction, such as 400.3 in 400.
        bar->Owner().SetActive(c > v + 0.5f);
    }
}

// The bar goes through SetScrollbar rather than a plain assignment, so that a listener bound to
// this view is added to the remapped bar.
void ScrollRect::RemapReferences(const CloneMap& map) {
    content_ = map.Remap(content_.Get());
    viewport_ = map.Remap(viewport_.Get());
    Scrollbar* bar = map.Remap(scrollbar_.Get());
    scrollbar_ = nullptr;
    if (bar) SetScrollbar(bar);
}

void Scrollbar::SetHandle(RectTransform* handle) { handle_ = handle; }
RectTransform* Scrollbar::Handle() const { return handle_.Get(); }

// Stores the value and share and places the handle, without raising the event. Value 0.75 and size
// 0.4 put the handle's top at 0.25 * 0.6 = 0.15 and its bottom at 0.55 of the track. The lower
// limit of 0.05 keeps the handle from shrinking to nothing.
void Scrollbar::Show(float value, float size) {
    value_ = std::clamp(std::isfinite(value) ? value : 1.0f, 0.0f, 1.0f);
    size_ = std::clamp(std::isfinite(size) ? size : 1.0f, 0.05f, 1.0f);
    if (RectTransform* handle = handle_.Get()) {
        // Top at value 1; the handle's anchors span its share of the track.
        const float top = (1 - value_) * (1 - size_);
        handle->SetAnchors({0, top}, {1, top + size_});
    }
}

// Reverses the placement in Show. On a track 200 pixels high starting at y 100, with size 0.4 and
// the handle held at its middle, a pointer at y 200 gives (100 - 40) / 120 = 0.5.
void Scrollbar::FromPointer(Vec2 screen) {
    if (!IsAttached()) return;
    const auto* track = Owner().GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->ScreenRect();
    const float room = r.height * (1 - size_);
    // A handle that fills the track has nowhere to go, and the division below needs room above
    // zero.
    if (room <= 0) return;
    const float top = (screen.y - r.y - grab_ * r.height * size_) / room;
    const float value = 1 - std::clamp(top, 0.0f, 1.0f);
    Show(value, size_);
    onValueChanged_.Invoke(value_);
}

// Pressing the handle only records where it was gripped, so it doesn't jump under the pointer.
// Pressing the track elsewhere centres the handle on the pointer at once.
void Scrollbar::OnPointerDown(const PointerEventData& data) {
    if (data.button != MouseButton::Left || !IsAttached()) return;
    const RectTransform* handle = handle_.Get();
    if (handle && handle->ContainsScreenPoint(data.position)) {
        const Rect h = handle->ScreenRect();
        grab_ = h.height > 0 ? (data.position.y - h.y) / h.height : 0.5f;
        return;
    }
    grab_ = 0.5f;
    FromPointer(data.position);
}

void Scrollbar::OnBeginDrag(const PointerEventData& data) { FromPointer(data.position); }
void Scrollbar::OnDrag(const PointerEventData& data) { FromPointer(data.position); }

void Scrollbar::RemapReferences(const CloneMap& map) { handle_ = map.Remap(handle_.Get()); }

}  // namespace veltrane::engine::ui
