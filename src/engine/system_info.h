#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrane::engine {

// The game's version, e.g. "0.1.0".
std::string_view VersionString();

// This build runs on desktop Linux; the game's mobile layouts are chosen elsewhere by flags.
inline constexpr bool kIsMobilePlatform = false;
std::string_view PlatformName();

// Installed memory in whole megabytes (MiB); 0 when the system does not say.
std::uint64_t SystemMemoryMegabytes();

// The user's locale as the environment gives it (LC_ALL, then LC_MESSAGES, then LANG).
struct SystemLocale {
    std::string raw;       // "zh_TW.UTF-8", "" when none is set
    std::string language;  // "zh", lower case; "" for the C and POSIX locales
    std::string region;    // "TW", upper case; "" when the locale names none
};

SystemLocale ParseLocale(std::string_view raw);
SystemLocale SystemLocaleFromEnvironment();

}  // namespace veltrane::engine
