/*
 * Turns a pointer's place on a track into a value, and the value back into the anchors of the fill
 * and the handle. Each write of the value goes through Set, which limits, stores and shows it
 * before handlers may hear of it. Presses and drags reach it through FromPointer, while SetRange
 * and SetValueWithoutNotify take the same path silently.
 */
#include "engine/ui/slider.h"

#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace veltrane::engine::ui {

void Slider::SetRange(float min, float max) {
    // The ends may come in either order: (10, 2) becomes 2 to 10, as the clamp in Set needs min_
    // <= max_.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    Set(value_, false);
}

// An empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    // A clamp would let NaN through, and NaN differs even from itself, so it would count as a
    // change each time.
    if (!std::isfinite(value)) value = min_;
    value = std::clamp(value, min_, max_);
    if (wholeNumbers_) value = std::round(value);
    const bool changed = value != value_;
    // Stored before the event, so a handler that reads Value() gets the new value.
    value_ = value;
    ShowValue();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::SetParts(RectTransform* track, RectTransform* fill, RectTransform* handle) {
    track_ = track;
    fill_ = fill;
    handle_ = handle;
    ShowValue();
}

void Slider::ShowValue() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        fill->SetAnchors({0, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handle_.Get()) {
        handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
    }
}

void Slider::FromPointer(Vec2 screen) {
    RectTransform* track = track_.Get();
    if (!track && IsAttached()) track = Owner().GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->ScreenRect();
    if (r.width <= 0) return;
    const float t = std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f);
    // With a range of 0 to 10 and a track 200 wide at x 100, a pointer at 150 gives t 0.25 and the
    // value 2.5.
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (Interactable() && data.button == MouseButton::Left) FromPointer(data.position);
}

void Slider::OnBeginDrag(const PointerEventData& data) {
    if (Interactable() && data.button == MouseButton::Left) FromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (Interactable() && data.button == MouseButton::Left) FromPointer(data.position);
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    track_ = map.Remap(track_.Get());
    fill_ = map.Remap(fill_.Get());
    handle_ = map.Remap(handle_.Get());
}

void Slider::Describe(nlohmann::json& node) const { node["value"] = value_; }

}  // namespace veltrane::engine::ui
