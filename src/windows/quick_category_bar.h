#pragma once

#include "engine/component.h"

#include <functional>
#include <string>
#include <string_view>

namespace veltrane::windows {

// The build page's quick category bar (QuickGuihuaTypeClass): one button per category, named
// by its category, the n-th bound to the digit n of the main keyboard and of the keypad while
// the bar is shown.
class QuickCategoryBar final : public engine::Component {
public:
    explicit QuickCategoryBar(std::function<void(const std::string& category)> choose) : choose_(std::move(choose)) {}

    // The digit of the button's hotkey: its place in the bar, from 1; 0 when it has none.
    int HotkeyOf(std::string_view category) const;
    // The button's tooltip: its name, then the shortcut, both in the player's language.
    static std::string TipText(std::string_view name, std::string_view shortcutWord, int digit);
    // Gives each button its tooltip in the player's language.
    void RefreshTips(const std::function<std::string(std::string_view key)>& translate);

protected:
    void Update() override;

private:
    std::function<void(const std::string& category)> choose_;
};

}  // namespace veltrane::windows
