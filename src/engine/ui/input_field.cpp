/*
 * Edits one line of UTF-8 text from typed characters, keys and the pointer, and keeps its text
 * node, placeholder, selection and caret in step. caret_ and anchor_ count characters and are
 * equal when nothing is selected; Boundaries turns them into byte offsets wherever text_ is cut.
 * Edits by the player change text_ and then call Changed, which shows the text and tells the
 * handlers, while Update places the caret and selection as long as the field is focused.
 */
#include "engine/ui/input_field.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"
#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/pointer_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_shaper.h"
#include "engine/ui/ui_system.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace veltrane::engine::ui {

namespace {

constexpr double kBlinkPeriod = 1.06;
constexpr Color kSelectionColor{0.36f, 0.62f, 1.0f, 0.45f};
constexpr Color kCaretColor{0.12f, 0.14f, 0.18f, 1};

// Byte offsets of every character boundary of UTF-8 text, from 0 to its length.
std::vector<std::size_t> Boundaries(std::string_view text) {
    std::vector<std::size_t> at{0};
    for (std::size_t i = 0; i < text.size();) {
        // Each character adds the offset of its end, so N characters give N + 1 entries: "aé"
        // gives 0, 1, 3. The min keeps a sequence cut off at the end inside the text. Utf8Length
        // must not give 0, or the loop wouldn't end.
        i += std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        at.push_back(i);
    }
    return at;
}

}  // namespace

Text* InputField::TextComponent() const { return textComponent_.Get(); }

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (!text || !IsAttached()) return;
    // Typed markup must show as it is, and the widths measured in Update are those of plain text
    // on one line.
    text->SetRichText(false);
    text->SetWrap(false);
    Object* parent = text->Owner().Parent();
    Engine& engine = Host();
    // Made only when missing, so a later call with another text node keeps the selection and caret
    // where they are.
    if (!selection_) {
        Object& selection = engine.CreateObject("Selection", parent);
        selection.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {0, 0});
        auto& image = selection.AddComponent<Image>();
        image.SetColor(kSelectionColor);
        image.SetRaycastTarget(false);
        selection.SetSiblingIndex(text->Owner().SiblingIndex());
        selection.SetActive(false);
        selection_ = &selection;
    }
    if (!caretObject_) {
        Object& caret = engine.CreateObject("Caret", parent);
        caret.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {2, 10});
        auto& image = caret.AddComponent<Image>();
        image.SetColor(kCaretColor);
        image.SetRaycastTarget(false);
        caret.SetActive(false);
        caretObject_ = &caret;
    }
    Show();
}

void InputField::SetPlaceholder(Object* placeholder) {
    placeholder_ = placeholder;
    Show();
}

std::size_t InputField::Length() const { return Boundaries(text_).size() - 1; }

void InputField::SetTextWithoutNotify(std::string text) {
    if (limit_ > 0) {
        const auto at = Boundaries(text);
        // Cuts between characters, not bytes: "añb" with a limit of 2 has offsets 0, 1, 3, 4 and
        // is cut at byte 3.
        if (at.size() - 1 > limit_) text.resize(at[limit_]);
    }
    text_ = std::move(text);
    // Both index into Boundaries(text_), so they must not pass the new length.
    caret_ = std::min(caret_, Length());
    anchor_ = std::min(anchor_, Length());
    Show();
}

void InputField::SetText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" tells nobody.
    if (text_ != before) onValueChanged_.Invoke(text_);
}

void InputField::Changed() {
    // Shown first, so a handler that reads the text node or sets the text again starts from the
    // new state.
    Show();
    onValueChanged_.Invoke(text_);
}

void InputField::Show() {
    if (Text* text = textComponent_.Get()) text->SetLiteral(text_);
    if (Object* placeholder = placeholder_.Get()) placeholder->SetActive(text_.empty());
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = Length();
}

std::string InputField::Selected() const {
    const auto at = Boundaries(text_);
    const std::size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    return text_.substr(at[from], at[to] - at[from]);
}

// Neither shows the text nor tells the handlers; that is left to the caller, so replacing a
// selection counts as one change.
void InputField::EraseSelection() {
    if (!HasSelection()) return;
    const auto at = Boundaries(text_);
    const std::size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    text_.erase(at[from], at[to] - at[from]);
    caret_ = anchor_ = from;
}

void InputField::Insert(std::string_view typed) {
    std::string accepted;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string_view one = typed.substr(i, length);
        i += length;
        // A character of several bytes stands as NUL here, which is no digit, sign or point, so
        // the number kinds drop it.
        const char c = one.size() == 1 ? one[0] : '\0';
        // A line holds no control character (a pasted line break, tab or NUL among them).
        if (one.size() == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)) continue;
        if (content_ == Content::Integer || content_ == Content::Decimal) {
            const bool digit = c >= '0' && c <= '9';
            const bool sign = c == '-' && std::min(caret_, anchor_) == 0 && accepted.empty();
            const bool point = content_ == Content::Decimal && c == '.' && text_.find('.') == std::string::npos &&
                               accepted.find('.') == std::string::npos;
            if (!digit && !sign && !point) continue;
        }
        accepted += one;
    }
    // Returns before EraseSelection, so a refused letter doesn't delete the selection.
    if (accepted.empty()) return;
    EraseSelection();
    // Counted after the erase, as the replaced characters make room: with limit 5 and two
    // characters of "hello" selected, pasting "xyz" finds 3 left and inserts "xy". Without a limit
    // the byte count serves, being at least the number of characters.
    const std::size_t room = limit_ > 0 ? (limit_ > Length() ? limit_ - Length() : 0) : accepted.size();
    const auto typedAt = Boundaries(accepted);
    if (typedAt.size() - 1 > room) accepted.resize(typedAt[room]);
    if (accepted.empty()) return;
    const auto at = Boundaries(text_);
    text_.insert(at[caret_], accepted);
    caret_ += Boundaries(accepted).size() - 1;
    anchor_ = caret_;
    caretClock_ = 0;
    Changed();
}

std::string InputField::Clipboard() const {
    if (Application* app = Host().App()) return app->Clipboard();
    return Host().Ui().SpareClipboard();
}

void InputField::SetClipboard(const std::string& text) const {
    if (Application* app = Host().App()) app->SetClipboard(text);
    else Host().Ui().SpareClipboard() = text;
}

void InputField::OnTextInput(std::string_view text) {
    if (!Interactable()) return;
    Insert(text);
}

void InputField::Update() {
    // A press that gave no focus (the focus went elsewhere) is forgotten.
    pressGivesFocus_ = false;
    if (!focused_) return;
    const InputState& input = Host().Input();
    const bool control = input.GetKey(Key::LeftControl) || input.GetKey(Key::RightControl);
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    const std::size_t length = Length();
    auto move = [&](std::size_t to) {
        caret_ = to;
        // Without Shift the anchor follows and the selection ends; with it the anchor stays and
        // the selection grows or shrinks. Restarting the clock then shows the caret at once.
        if (!shift) anchor_ = caret_;
        caretClock_ = 0;
    };
    if (Interactable()) {
        if (input.GetKeyDown(Key::Backspace)) {
            if (HasSelection()) {
                EraseSelection();
                Changed();
            } else if (caret_ > 0) {
                // Selects the one character before the caret and erases it: in "abc" with the
                // caret at 2, the anchor goes to 1, "b" is removed and both end at 1.
                anchor_ = caret_ - 1;
                EraseSelection();
                Changed();
            }
        }
        if (input.GetKeyDown(Key::Delete)) {
            if (HasSelection()) {
                EraseSelection();
                Changed();
            } else if (caret_ < length) {
                anchor_ = caret_ + 1;
                EraseSelection();
                Changed();
            }
        }
        if (control && input.GetKeyDown(Key::X) && HasSelection()) {
            SetClipboard(Selected());
            EraseSelection();
            Changed();
        }
        // Pasting goes through the same filter and limit as typing.
        if (control && input.GetKeyDown(Key::V)) Insert(Clipboard());
    }
    // Outside the Interactable test: a focused field that can't be edited still lets its text be
    // selected and copied.
    if (control && input.GetKeyDown(Key::A)) SelectAll();
    if (control && input.GetKeyDown(Key::C) && HasSelection()) SetClipboard(Selected());
    // With a selection and no Shift, Left goes to its left end instead of one step: anchor 1 and
    // caret 4 give 1, but 3 with Shift. Right goes to the right end, 4, likewise.
    if (input.GetKeyDown(Key::Left)) move(caret_ > 0 && !(HasSelection() && !shift) ? caret_ - 1 : std::min(caret_, anchor_));
    if (input.GetKeyDown(Key::Right)) {
        move(caret_ < Length() && !(HasSelection() && !shift) ? caret_ + 1 : std::max(caret_, anchor_));
    }
    if (input.GetKeyDown(Key::Up)) move(0);
    if (input.GetKeyDown(Key::Down)) move(Length());

    caretClock_ += Host().Clock().UnscaledDeltaTime();
    Text* text = textComponent_.Get();
    Object* caret = caretObject_.Get();
    Object* selection = selection_.Get();
    const RectTransform* textRect = text ? text->Owner().GetComponent<RectTransform>() : nullptr;
    const RectTransform* parentRect = text && text->Owner().Parent() ? text->Owner().Parent()->GetComponent<RectTransform>() : nullptr;
    if (!textRect || !parentRect || !caret || !selection) return;
    // Positions on screen from the widths of the text up to each character, then in the parent's units.
    const Rect r = textRect->ScreenRect();
    const Rect p = parentRect->ScreenRect();
    const Vec2 parentScale = parentRect->ScreenScale();
    const Vec2 scale = textRect->ScreenScale();
    const auto at = Boundaries(text_);
    TextStyle style;
    // Must match the style in CharacterAt, or a press would put the caret beside the place
    // pressed.
    style.pixelSize = std::max(static_cast<int>(std::lround(text->FontSize() * scale.y)), 1);
    style.bold = text->Bold();
    style.richText = false;
    UiSystem& system = Host().Ui();
    const float unitX = parentScale.x > 0 ? parentScale.x : 1, unitY = parentScale.y > 0 ? parentScale.y : 1;
    auto xOf = [&](std::size_t index) {
        // Pixels from the text's left edge become units of the parent: r.x 110, p.x 100, 30 pixels
        // of text and a unitX of 2 give 20.
        const float pixels = float(system.Measure(text_.substr(0, at[index]), style).width);
        return (r.x + pixels - p.x) / unitX;
    };
    const float lineHeight = text->FontSize() * 1.25f * scale.y / unitY;
    // Alignment takes its part of the free height: 40 units with a line of 25 and an alignment of
    // 0.5 leave 7.5 above.
    const float top = (r.y - p.y) / unitY + (r.height / unitY - lineHeight) * text->Alignment().y;
    auto* caretRect = caret->GetComponent<RectTransform>();
    caretRect->Place({0, 0}, {xOf(caret_), top}, {2, lineHeight});
    caret->SetActive(std::fmod(caretClock_, kBlinkPeriod) < kBlinkPeriod / 2);
    if (HasSelection()) {
        const float a = xOf(std::min(caret_, anchor_)), b = xOf(std::max(caret_, anchor_));
        selection->GetComponent<RectTransform>()->Place({0, 0}, {a, top}, {b - a, lineHeight});
        selection->SetActive(true);
    } else {
        selection->SetActive(false);
    }
}

std::size_t InputField::CharacterAt(Vec2 screen) const {
    const Text* text = textComponent_.Get();
    const RectTransform* textRect = text ? text->Owner().GetComponent<RectTransform>() : nullptr;
    if (!textRect) return Length();
    const Rect r = textRect->ScreenRect();
    const Vec2 scale = textRect->ScreenScale();
    TextStyle style;
    style.pixelSize = std::max(static_cast<int>(std::lround(text->FontSize() * scale.y)), 1);
    style.bold = text->Bold();
    style.richText = false;
    UiSystem& system = Host().Ui();
    const auto at = Boundaries(text_);
    const float x = screen.x - r.x;
    std::size_t best = 0;
    float bestDistance = 1e30f;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const float w = float(system.Measure(text_.substr(0, at[i]), style).width);
        const float distance = std::fabs(w - x);
        // Picks the nearest boundary, so the halves of a character fall to its two sides: widths
        // 0, 10, 18 and x = 6 give distances 6, 4, 12 and index 1. A tie keeps the earlier one.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != MouseButton::Left) return;
    pressedAt_ = CharacterAt(data.position);
    // A press that gives the focus selects the whole text (OnSelect, which follows it), and so
    // does the first press into a field the code gave the focus: a player clicks into the field
    // to type over what it suggests.
    pressGivesFocus_ = !focused_;
    if (!focused_ || !pressedSinceFocus_) {
        pressedSinceFocus_ = true;
        SelectAll();
        return;
    }
    caret_ = anchor_ = pressedAt_;
    caretClock_ = 0;
}

void InputField::OnDrag(const PointerEventData& data) {
    if (data.button != MouseButton::Left || !focused_) return;
    // Set again on each drag event, because the press may have selected the whole text and left
    // the anchor at 0.
    anchor_ = pressedAt_;
    caret_ = CharacterAt(data.position);
}

void InputField::OnSelect() {
    focused_ = true;
    caretClock_ = 0;
    SelectAll();
    // A focus that came from a press counts that press, so the next one places the caret; a focus
    // given by code leaves the flag false, and the first press still selects the text.
    pressedSinceFocus_ = std::exchange(pressGivesFocus_, false);
}

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    if (Object* caret = caretObject_.Get()) caret->SetActive(false);
    if (Object* selection = selection_.Get()) selection->SetActive(false);
    onEndEdit_.Invoke(text_);
}

void InputField::OnSubmit() {
    if (!focused_) return;
    onSubmit_.Invoke(text_);
    // A handler may have moved the focus; only a focus still held here is given up, so the new one
    // isn't lost.
    if (Host().Pointer().Focused() == &Owner()) Host().Pointer().SetFocus(nullptr);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // focused_ is still set at this point: were it cleared first, OnDeselect would return before
    // telling the onEndEdit_ handlers.
    if (focused_ && Host().Pointer().Focused() == &Owner()) Host().Pointer().SetFocus(nullptr);
    focused_ = false;
    if (Object* caret = caretObject_.Get()) caret->SetActive(false);
    if (Object* selection = selection_.Get()) selection->SetActive(false);
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    // The clone must refer to its own copies of these nodes, or it would write into the original's
    // text and move its caret. It doesn't take over the focus either.
    textComponent_ = map.Remap(textComponent_.Get());
    placeholder_ = map.Remap(placeholder_.Get());
    selection_ = map.Remap(selection_.Get());
    caretObject_ = map.Remap(caretObject_.Get());
    focused_ = false;
}

void InputField::Describe(nlohmann::json& node) const {
    node["input"] = text_;
    node["focused"] = focused_;
}

}  // namespace veltrane::engine::ui
