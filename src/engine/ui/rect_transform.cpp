/*
 * Stores a node's anchors, pivot, position and size, and converts what the layout worked out from
 * them. Setters write a field and tell the UI system that something changed; they move nothing
 * themselves. Geometry queries first have that system bring the layout up to date, then scale the
 * stored results to canvas units or pixels. While detached there is no system, so setters only
 * store and queries return the last stored values.
 */
#include "engine/ui/rect_transform.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

#include <nlohmann/json.hpp>

namespace veltrane::engine::ui {

UiSystem* RectTransform::System() const { return IsAttached() ? &Host().Ui() : nullptr; }

void RectTransform::Changed() const {
    if (UiSystem* system = System()) system->MarkChanged();
}

void RectTransform::Set(Vec2& field, Vec2 value) {
    if (field == value) return;
    field = value;
    Changed();
}

void RectTransform::OnEnable() { Changed(); }
void RectTransform::OnDisable() { Changed(); }

Vec2 RectTransform::AnchorSpan() const {
    return {(anchorMax_.x - anchorMin_.x) * parentLocal_.width, (anchorMax_.y - anchorMin_.y) * parentLocal_.height};
}

// Both anchors meet at one point, so their span is zero and the size delta is the whole size.
void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    Changed();
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    SetOffsets({left, top}, {-right, -bottom});
}

void RectTransform::SetOffsets(Vec2 topLeft, Vec2 bottomRight) {
    // The size grows by the difference of the offsets; the pivot moves with the blend of both.
    sizeDelta_ = bottomRight - topLeft;
    // Stretch(10, 20, 30, 40) gives a size delta of (-40, -60), and with the pivot at the middle a
    // position of (-10, -10).
    anchoredPosition_ = {topLeft.x + sizeDelta_.x * pivot_.x, topLeft.y + sizeDelta_.y * pivot_.y};
    Changed();
}

Rect RectTransform::CanvasRect() const {
    if (UiSystem* system = System()) system->EnsureLayout();
    return {mapOffset_.x, mapOffset_.y, local_.width * mapScale_.x, local_.height * mapScale_.y};
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    return {r.x * canvasScale_, r.y * canvasScale_, r.width * canvasScale_, r.height * canvasScale_};
}

Vec2 RectTransform::Size() const {
    if (UiSystem* system = System()) system->EnsureLayout();
    return {local_.width, local_.height};
}

Vec2 RectTransform::ScreenScale() const {
    if (UiSystem* system = System()) system->EnsureLayout();
    return mapScale_ * canvasScale_;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    const Rect r = ScreenRect();
    const Vec2 scale = ScreenScale();
    // An axis scaled to zero divides by one instead, which keeps the result finite.
    return {(screen.x - r.x) / (scale.x != 0 ? scale.x : 1), (screen.y - r.y) / (scale.y != 0 ? scale.y : 1)};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }

Canvas* RectTransform::OwnerCanvas() const {
    return IsAttached() ? Owner().GetComponentInParent<Canvas>() : nullptr;
}

std::optional<Rect> RectTransform::ScreenBounds() const {
    if (!IsAttached() || !Owner().ActiveInHierarchy()) return std::nullopt;
    return ScreenRect();
}

void RectTransform::Describe(nlohmann::json& node) const {
    const Rect r = CanvasRect();
    node["rect"] = {r.x, r.y, r.width, r.height};
}

}  // namespace veltrane::engine::ui
