#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace veltrane::engine {
class Preferences;
}

namespace veltrane::startup {

// The consent, kept in the key-value store: 1 once the player agreed.
inline constexpr std::string_view kPrivacyAgreedKey = "PrivacyAgreed";

bool HasAgreedToPrivacy(const engine::Preferences& preferences);
// Stores the consent and writes the store at once; why it could not be written, or nothing.
std::optional<std::string> SavePrivacyAgreement(engine::Preferences& preferences);

// The consent page's language buttons: the object's name, the language and the trace.
struct PrivacyLanguageButton {
    std::string_view object;
    std::string_view language;
    std::string_view trace;
};
inline constexpr std::array<PrivacyLanguageButton, 5> kPrivacyLanguageButtons = {{
    {"ChineseButton", "SC", "点击了中国按钮"},
    {"AmericanButton", "EN", "点击了美国按钮"},
    {"JapaneseButton", "JP", "点击了日本按钮"},
    {"GermanButton", "DE", "点击了德国按钮"},
    {"TCButton", "TC", "点击了繁体中文按钮"},
}};

}  // namespace veltrane::startup
