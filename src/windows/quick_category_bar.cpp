/*
 * Ties the first nine children of the bar to the digits 1 to 9 by their place alone. Update turns
 * a key press into a call of the choose callback with the button's name, and RefreshTips writes
 * the same digit into the tooltips, so reordering the children changes both. Tooltips are plain
 * stored text and need RefreshTips again after such a change.
 */
#include "windows/quick_category_bar.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "ui/tips_window.h"

#include <array>

namespace veltrane::windows {
namespace {

// Index 0 is the digit 1, and the keypad table runs in step with this one. The size is also the
// number of buttons that can have a hotkey.
constexpr std::array<engine::Key, 9> kDigits{engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3,
                                             engine::Key::Digit4, engine::Key::Digit5, engine::Key::Digit6,
                                             engine::Key::Digit7, engine::Key::Digit8, engine::Key::Digit9};
constexpr std::array<engine::Key, 9> kKeypad{engine::Key::Keypad1, engine::Key::Keypad2, engine::Key::Keypad3,
                                             engine::Key::Keypad4, engine::Key::Keypad5, engine::Key::Keypad6,
                                             engine::Key::Keypad7, engine::Key::Keypad8, engine::Key::Keypad9};

}  // namespace

int QuickCategoryBar::HotkeyOf(std::string_view category) const {
    int digit = 0;
    for (const engine::Object* button : Owner().Children()) {
        // A tenth button ends the search, as it and those after it have no digit.
        if (++digit > static_cast<int>(kDigits.size())) return 0;
        if (button->Name() == category) return digit;
    }
    return 0;
}

std::string QuickCategoryBar::TipText(std::string_view name, std::string_view shortcutWord, int digit) {
    return std::string(name) + "(" + std::string(shortcutWord) + " " + std::to_string(digit) + ")";
}

void QuickCategoryBar::RefreshTips(const std::function<std::string(std::string_view key)>& translate) {
    const std::string shortcut = translate("快捷键");
    for (engine::Object* button : Owner().Children()) {
        const int digit = HotkeyOf(button->Name());
        if (digit == 0) continue;
        // An existing tooltip is reused, so a repeated call replaces the text instead of adding a
        // second component.
        ui::AddTipsClass* tips = button->GetComponent<ui::AddTipsClass>();
        if (!tips) tips = &button->AddComponent<ui::AddTipsClass>();
        tips->TipText = TipText(translate(button->Name()), shortcut, digit);
    }
}

void QuickCategoryBar::Update() {
    if (!Owner().ActiveInHierarchy()) return;
    const engine::InputState& input = Owner().Host().Input();
    std::size_t digit = 0;
    for (const engine::Object* button : Owner().Children()) {
        if (digit >= kDigits.size()) break;
        // The first button in order wins when several digits go down in the same frame.
        if (input.GetKeyDown(kDigits[digit]) || input.GetKeyDown(kKeypad[digit])) {
            // The choice rebuilds the page, so the list of buttons is not walked further.
            choose_(button->Name());
            return;
        }
        ++digit;
    }
}

}  // namespace veltrane::windows
