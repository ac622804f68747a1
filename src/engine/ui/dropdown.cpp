/*
 * Runs a dropdown whose open list and click-catching blocker are built on demand as children of
 * the canvas, not of the dropdown. Opening measures the options, places the list below or above,
 * and makes one line per option; a click on a line closes the list and then sets the value. Weak
 * references tie the pieces together, and an empty list_ means closed.
 */
#include "engine/ui/dropdown.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

namespace veltrane::engine::ui {
namespace {

// Takes a null node as no padding, so results of Find can be passed in directly.
float PaddingAlong(const Object* node) {
    const auto* group = node ? node->GetComponent<LayoutGroup>() : nullptr;
    return group ? group->GetPadding().top + group->GetPadding().bottom : 0;
}

// The height the options take in the list, its paddings included; none when the lines have no
// height of their own.
std::optional<float> OptionsHeight(const Object& list, const Object* content, const Object* item, std::size_t count) {
    if (!item) return std::nullopt;
    const auto* element = item->GetComponent<LayoutElement>();
    const auto* rect = item->GetComponent<RectTransform>();
    // A preferred height of 0 or more wins over the rectangle, so an explicit 0 means no height
    // rather than a fallback.
    const float line = element && element->preferredHeight >= 0 ? element->preferredHeight : rect ? rect->SizeDelta().y : 0;
    if (line <= 0) return std::nullopt;
    const auto* group = content ? content->GetComponent<LayoutGroup>() : nullptr;
    const float spacing = group && count > 1 ? group->Spacing() * float(count - 1) : 0;
    // Five lines of 20 with spacing 2 and a content padding of 4 above and below need 100 + 8 + 8
    // = 116.
    return line * float(count) + spacing + PaddingAlong(&list) + PaddingAlong(list.Find("Viewport")) + PaddingAlong(content);
}

}  // namespace

void Dropdown::SetOptions(std::vector<TextValue> options) {
    options_ = std::move(options);
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, int(options_.size()) - 1);
    ShowCaption();
}

void Dropdown::AddOption(TextValue option) {
    options_.push_back(std::move(option));
    // The first option added to an empty dropdown becomes the chosen one, as the value is already
    // 0.
    ShowCaption();
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = options_.empty() ? 0 : std::clamp(value, 0, int(options_.size()) - 1);
    ShowCaption();
}

void Dropdown::SetValue(int value) {
    const int before = value_;
    SetValueWithoutNotify(value);
    // Compared after limiting: with three options and value 2, SetValue(9) stays at 2 and tells
    // nobody.
    if (value_ != before) onValueChanged_.Invoke(value_);
}

void Dropdown::SetCaption(Text* caption) {
    caption_ = caption;
    ShowCaption();
}

void Dropdown::SetTemplate(Object* listTemplate) {
    template_ = listTemplate;
    if (listTemplate) listTemplate->SetActive(false);
}

void Dropdown::ShowCaption() {
    Text* caption = caption_.Get();
    if (!caption) return;
    // Without options the value is 0, which is not below the size, so the caption is emptied.
    caption->SetValue(value_ < int(options_.size()) ? options_[std::size_t(value_)] : TextValue{});
}

void Dropdown::Open() {
    Object* listTemplate = template_.Get();
    if (IsOpen() || !listTemplate || !IsAttached()) return;
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const RectTransform* own = Owner().GetComponent<RectTransform>();
    if (!canvas || !own) return;
    // The whole canvas first: a press outside the list lands on it and closes the list.
    Engine& engine = Host();
    Object& blocker = engine.CreateObject("Blocker", &canvas->Owner());
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>().SetColor({0, 0, 0, 0});
    // The blocker does not belong to the dropdown's own subtree and may outlive it, hence the weak
    // reference.
    blocker.AddComponent<Button>().onClick().AddListener([self = WeakRef<Dropdown>(this)] {
        if (Dropdown* dropdown = self.Get()) dropdown->Close();
    });
    blocker_ = &blocker;

    Object& list = engine.Instantiate(*listTemplate, &canvas->Owner());
    list.SetName("Dropdown List");
    list_ = &list;
    auto* listRect = list.GetComponent<RectTransform>();
    Object* content = list.Find("Viewport/Content");
    Object* item = content ? content->Find("Item") : nullptr;
    const Rect at = own->CanvasRect();
    float height = listTemplate->GetComponent<RectTransform>() ? listTemplate->GetComponent<RectTransform>()->SizeDelta().y : 200;
    // At most the template's height, and no taller than the options: the rest of it covered the
    // rows below for nothing.
    if (const std::optional<float> needed = OptionsHeight(list, content, item, options_.size())) height = std::min(height, *needed);
    const float below = at.y + at.height;
    // Here y grows downwards. On a canvas 1080 high, a dropdown at y 1000 and 40 high with a list
    // of 116 would end at 1156, so the list goes above, at 884.
    const bool fitsBelow = below + height <= canvas->Size().y;
    if (listRect) listRect->Place({0, 0}, {at.x, fitsBelow ? below : at.y - height}, {at.width, height});

    if (item) {
        for (std::size_t i = 0; i < options_.size(); ++i) {
            Object& line = engine.Instantiate(*item, content);
            line.SetActive(true);
            if (Object* label = line.Find("Item Label")) {
                if (auto* text = label->GetComponent<Text>()) text->SetValue(options_[i]);
            }
            if (Object* mark = line.Find("Item Checkmark")) mark->SetActive(int(i) == value_);
            line.SetName("Item " + std::to_string(i));
            if (auto* button = line.GetComponent<Button>()) {
                // Listeners carried over from the template's item would run beside the choice, so
                // they go first.
                button->onClick().RemoveAllListeners();
                // The index is fixed when the list opens. Changing the options does not rebuild an
                // open list, and SetValue limits an index that has become too large.
                button->onClick().AddListener([self = WeakRef<Dropdown>(this), i] {
                    if (Dropdown* dropdown = self.Get()) dropdown->Choose(int(i));
                });
            }
        }
        // The item is the pattern for the lines and would otherwise show as an extra row.
        item->SetActive(false);
    }
    list.SetActive(true);
}

// Closes first, so that handlers see a closed dropdown and a list opened by one of them stays
// open.
void Dropdown::Choose(int index) {
    Close();
    SetValue(index);
}

void Dropdown::Close() {
    if (Object* list = list_.Get()) Host().Destroy(*list);
    if (Object* blocker = blocker_.Get()) Host().Destroy(*blocker);
    // Cleared here so that IsOpen is false at once, whenever the destroyed objects really go.
    // Calling this on a closed dropdown does nothing.
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::OnPointerClick(const PointerEventData& data) {
    if (!Interactable() || data.button != MouseButton::Left) return;
    if (IsOpen()) Close();
    else Open();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas, so disabling the dropdown would not hide it.
    Close();
}

void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    caption_ = map.Remap(caption_.Get());
    template_ = map.Remap(template_.Get());
    // A copy starts closed; sharing these would let closing the copy destroy the original's open
    // list.
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::Describe(nlohmann::json& node) const {
    node["value"] = value_;
    node["open"] = IsOpen();
}

}  // namespace veltrane::engine::ui
