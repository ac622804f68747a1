/*
 * Translates between Key values and their names through one table indexed by the enumeration
 * value. KeyName indexes it directly and KeyFromName scans it and casts the index back, so an
 * entry out of place would break both directions.
 */
#include "engine/key_names.h"

#include <array>
#include <cctype>

namespace veltrane::engine {

namespace {

// In the order of the Key enumeration.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Escape", "Backspace", "Return", "Space", "Tab", "Delete",
    "Plus", "Minus", "Equals", "KeypadPlus", "KeypadMinus", "KeypadEnter",
    "Left", "Right", "Up", "Down",
    "LeftControl", "RightControl", "LeftShift", "RightShift", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts keep bytes above 127 from reaching tolower as negative values, which is
        // undefined behaviour.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    auto index = static_cast<std::size_t>(key);
    // A value outside the table, Key::Count included, is reported as "Unknown".
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
    // "Digit7" is cut to "7", while "Digit" and "Digit10" have the wrong length and match nothing.
    if (name.size() == 6 && SameIgnoringCase(name.substr(0, 5), "digit")) name.remove_prefix(5);
    if (SameIgnoringCase(name, "Enter")) return Key::Return;
    // Starting at 1 makes the text "Unknown" give no key.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (SameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace veltrane::engine
