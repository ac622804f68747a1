#pragma once

#include "engine/ui/selectable.h"

#include <cstddef>
#include <string>

namespace veltrane::engine::ui {

class Text;

// A line of text the player types: the focus, however it comes (a press or the code), selects the
// whole text, and so does the first press after it, so that typing replaces what the field
// suggested; a later press puts the caret where it pressed, and a drag selects. Typed text goes in
// at the caret over the selection, Backspace and Delete remove, Left and Right move (with Shift
// they select), Ctrl+A, C, X and V select all, copy, cut and paste through the system clipboard,
// Return ends the edit. Its text node shows the text (its placeholder shows while it is empty);
// the field puts a selection behind the text node and a blinking caret in front of it.
class InputField final : public Selectable {
public:
    enum class Content { Standard, Integer, Decimal };

    const std::string& GetText() const { return text_; }
    // Cut to the character limit; the handlers hear a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    std::size_t CharacterLimit() const { return limit_; }
    void SetCharacterLimit(std::size_t characters) { limit_ = characters; }
    Content GetContent() const { return content_; }
    void SetContent(Content content) { content_ = content; }
    void SetTextComponent(Text* text);
    void SetPlaceholder(Object* placeholder);
    Text* TextComponent() const;

    bool Focused() const { return focused_; }
    // Caret and selection in characters (code points).
    std::size_t Caret() const { return caret_; }
    std::size_t SelectionAnchor() const { return anchor_; }
    void SelectAll();

    UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }
    UiEvent<const std::string&>& onSubmit() { return onSubmit_; }

protected:
    void Update() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;
    void OnTextInput(std::string_view text) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override {}
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    void Describe(nlohmann::json& node) const override;

private:
    void Insert(std::string_view typed);
    void EraseSelection();
    bool HasSelection() const { return caret_ != anchor_; }
    std::size_t Length() const;
    std::size_t CharacterAt(Vec2 screen) const;
    void Show();
    void Changed();
    std::string Selected() const;
    std::string Clipboard() const;
    void SetClipboard(const std::string& text) const;

    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
    UiEvent<const std::string&> onSubmit_;
    WeakRef<Text> textComponent_;
    WeakRef<Object> placeholder_;
    // Made beside the text node: the selection behind it and the caret in front.
    WeakRef<Object> selection_;
    WeakRef<Object> caretObject_;
    std::string text_;
    std::size_t limit_ = 0;  // 0: none
    Content content_ = Content::Standard;
    bool focused_ = false;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    double caretClock_ = 0;
    std::size_t pressedAt_ = 0;  // the character of the last press, where a drag's selection starts
    bool pressGivesFocus_ = false;   // the press of this frame found the field without the focus
    bool pressedSinceFocus_ = false;  // a press came since the field got the focus
};

}  // namespace veltrane::engine::ui
