#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/text_value.h"

#include <vector>

namespace veltrane::engine::ui {

class Text;

// A choice among options: its caption shows the chosen option; a click opens the list, a copy of
// its template (an inactive child whose "Viewport/Content/Item" is copied for each option, with
// the option in "Item Label" and "Item Checkmark" shown on the chosen one), in front of
// everything on its canvas; choosing an option closes the list and reports it, and a press
// anywhere else closes it without a change.
class Dropdown final : public Selectable {
public:
    const std::vector<TextValue>& Options() const { return options_; }
    void SetOptions(std::vector<TextValue> options);
    void ClearOptions() { SetOptions({}); }
    void AddOption(TextValue option);
    int Value() const { return value_; }
    // Limited to the options; the handlers hear a change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    UiEvent<int>& onValueChanged() { return onValueChanged_; }

    void SetCaption(Text* caption);
    void SetTemplate(Object* listTemplate);
    bool IsOpen() const { return list_.Get() != nullptr; }
    void Open();
    void Close();

protected:
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    void Describe(nlohmann::json& node) const override;

private:
    void ShowCaption();
    void Choose(int index);

    UiEvent<int> onValueChanged_;
    std::vector<TextValue> options_;
    WeakRef<Text> caption_;
    WeakRef<Object> template_;
    WeakRef<Object> list_;
    WeakRef<Object> blocker_;
    int value_ = 0;
};

}  // namespace veltrane::engine::ui
