#pragma once

#include "engine/ui/selectable.h"

namespace veltrane::engine::ui {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging across its track: the fill
// stretches from the start to the value, the handle stands at the value.
class Slider final : public Selectable {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on) { wholeNumbers_ = on; }
    float Value() const { return value_; }
    // Limited to the range (and rounded for whole numbers); the handlers hear a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    // The track the pointer is read against (the slider's own rectangle when none), the fill
    // (stretched from the track's left to the value) and the handle.
    void SetParts(RectTransform* track, RectTransform* fill, RectTransform* handle);

protected:
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override {}
    void RemapReferences(const CloneMap& map) override;
    void Describe(nlohmann::json& node) const override;

private:
    void FromPointer(Vec2 screen);
    void Set(float value, bool notify);
    void ShowValue();

    UiEvent<float> onValueChanged_;
    WeakRef<RectTransform> track_;
    WeakRef<RectTransform> fill_;
    WeakRef<RectTransform> handle_;
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace veltrane::engine::ui
