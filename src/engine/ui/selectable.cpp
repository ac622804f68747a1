/*
 * Tracks hover and press for widgets, tints their graphic to match, and builds buttons and grouped
 * toggles on top. Pointer events update the flags and then call ApplyTint, which picks the colour
 * from the whole state. A toggle that turns on asks its group to turn the others off, and they do
 * so through their own SetIsOn, so their handlers hear of it. Toggles and groups refer to each
 * other weakly, so either may go away first.
 */
#include "engine/ui/selectable.h"

#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/ui/graphic.h"

#include <nlohmann/json.hpp>

namespace veltrane::engine::ui {

// Hover and press are left at false on purpose of state: the pointer's relation to the original
// says nothing about the copy.
Selectable::Selectable(const Selectable& other)
    : Component(other), target_(other.target_), tints_(other.tints_), interactable_(other.interactable_),
      navigation_(other.navigation_) {}

void Selectable::RemapReferences(const CloneMap& map) { target_ = map.Remap(target_.Get()); }

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = target_.Get()) return graphic;
    return IsAttached() ? Owner().GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    ApplyTint();
}

// Dropping the press here keeps the widget from showing as pressed when it is made interactable
// again. Hover stays, since the pointer may still be over it.
void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

// The order of the checks is the priority: disabled hides pressed, and pressed hides highlighted.
void Selectable::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    if (!interactable_) graphic->SetTint(tints_.disabled);
    else if (pressed_) graphic->SetTint(tints_.pressed);
    else if (hovered_) graphic->SetTint(tints_.highlighted);
    else graphic->SetTint(tints_.normal);
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

// Leaving also ends the press, so coming back with the button still held shows the highlight, not
// the pressed tint.
void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (!interactable_ || data.button != MouseButton::Left) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

// Called directly rather than through a pointer event, so it checks for itself that the button is
// active and enabled.
void Button::Click() {
    if (Interactable() && IsActiveAndEnabled()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (!Interactable()) return;
    if (data.button == MouseButton::Left) onClick_.Invoke();
    else if (data.button == MouseButton::Right) onRightClick_.Invoke();
}

void Button::Describe(nlohmann::json& node) const {
    node["button"] = {{"interactable", Interactable()}, {"handlers", onClick_.ListenerCount()}};
}

ToggleGroup* Toggle::Group() const { return group_.Get(); }

// Leaves the old group before joining the new one, so the toggle isn't a member of both. A toggle
// that arrives switched on wins over the new group's current choice.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Leave(*this);
    group_ = group;
    if (group) {
        group->Join(*this);
        if (isOn_) group->TurnOthersOff(*this);
    }
}

void Toggle::SetMark(Object* mark) {
    mark_ = mark;
    ShowMark();
}

void Toggle::ShowMark() {
    if (Object* mark = mark_.Get()) mark->SetActive(isOn_);
}

// Only this toggle's handlers are skipped; group members that get turned off still tell theirs.
// The mark is refreshed even when the state is unchanged, which brings a mark that was shown or
// hidden elsewhere back in line.
void Toggle::SetIsOnWithoutNotify(bool on) {
    if (isOn_ == on) {
        ShowMark();
        return;
    }
    isOn_ = on;
    ShowMark();
    if (on) {
        if (ToggleGroup* group = group_.Get()) group->TurnOthersOff(*this);
    }
}

// The group is settled before this toggle reports. With A on, turning B on runs A's handlers with
// false first, then B's with true.
void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (!Interactable() || data.button != MouseButton::Left) return;
    ToggleGroup* group = group_.Get();
    // The one option on in a group that must keep one stays on.
    if (isOn_ && group && !group->AllowSwitchOff() && !group->AnyOtherOn(*this)) return;
    SetIsOn(!isOn_);
}

// Joins the remapped group directly instead of through SetGroup, so remapping neither removes a
// member from the old group nor switches other toggles off.
void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    mark_ = map.Remap(mark_.Get());
    ToggleGroup* group = map.Remap(group_.Get());
    group_ = nullptr;
    if (group) {
        group_ = group;
        group->Join(*this);
    }
}

void Toggle::Describe(nlohmann::json& node) const { node["isOn"] = isOn_; }

// A toggle already listed is not added twice, so joining again is harmless.
void ToggleGroup::Join(Toggle& toggle) {
    for (const auto& member : members_) {
        if (member.Get() == &toggle) return;
    }
    members_.emplace_back(&toggle);
}

// Also clears out members whose toggle no longer exists.
void ToggleGroup::Leave(const Toggle& toggle) {
    std::erase_if(members_, [&](const WeakRef<Toggle>& m) { return !m || m.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
    // Works on a copy of the list because each SetIsOn(false) runs handlers, and one that moves a
    // toggle between groups would change members_ during the loop.
    const auto members = members_;
    for (const auto& member : members) {
        Toggle* other = member.Get();
        if (other && other != &on && other->IsOn()) other->SetIsOn(false);
    }
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    for (const auto& member : members_) {
        const Toggle* other = member.Get();
        if (other && other != &toggle && other->IsOn()) return true;
    }
    return false;
}

}  // namespace veltrane::engine::ui
