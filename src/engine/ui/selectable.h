#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/ui_event.h"
#include "engine/weak_ref.h"

#include <vector>

namespace veltrane::engine::ui {

class Graphic;

// Something the player presses: it tints its target graphic for hover, press and disabled, and
// reports what the player did to it. Not interactable, it ignores the pointer.
class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    struct Tints {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.92f, 0.95f, 1, 1};
        Color pressed{0.78f, 0.82f, 0.88f, 1};
        Color disabled{0.62f, 0.62f, 0.62f, 0.7f};
    };
    Tints GetTints() const { return tints_; }
    void SetTints(Tints tints) {
        tints_ = tints;
        ApplyTint();
    }
    bool Hovered() const { return hovered_; }
    bool Pressed() const { return pressed_; }

    // Keyboard and controller navigation between widgets; the game turns it off everywhere.
    bool Navigation() const { return navigation_; }
    void SetNavigation(bool on) { navigation_ = on; }

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    void RemapReferences(const CloneMap& map) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void ApplyTint();

private:
    WeakRef<Graphic> target_;
    Tints tints_;
    bool interactable_ = true;
    bool navigation_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

// Calls its click handlers on a left click and its right-click handlers on a right click.
class Button : public Selectable {
public:
    UiEvent<>& onClick() { return onClick_; }
    UiEvent<>& onRightClick() { return onRightClick_; }
    // As the player's click does (for scripts and tests).
    void Click();

protected:
    void OnPointerClick(const PointerEventData& data) override;
    void Describe(nlohmann::json& node) const override;

private:
    UiEvent<> onClick_;
    UiEvent<> onRightClick_;
};

class ToggleGroup;

// An on/off switch: a click flips it (in a group, turns it on and the group's others off); its
// mark graphic shows while it is on.
class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn_; }
    // Reports the change to the handlers when it is one.
    void SetIsOn(bool on);
    // Without telling the handlers.
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);
    Object* Mark() const { return mark_.Get(); }
    void SetMark(Object* mark);

protected:
    void OnPointerClick(const PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;
    void Describe(nlohmann::json& node) const override;

private:
    void ShowMark();

    UiEvent<bool> onValueChanged_;
    WeakRef<ToggleGroup> group_;
    WeakRef<Object> mark_;
    bool isOn_ = false;
};

// Radio buttons: at most one of its toggles is on; with switching off refused, exactly one stays
// on once one was.
class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(const Toggle& toggle);
    // Turns every other member off (each tells its handlers).
    void TurnOthersOff(const Toggle& on);
    bool AnyOtherOn(const Toggle& toggle) const;

    std::vector<WeakRef<Toggle>> members_;
    bool allowSwitchOff_ = false;
};

}  // namespace veltrane::engine::ui
