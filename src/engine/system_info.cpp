/*
 * Answers questions about the host from a build-time define, sysconf and the environment. The
 * locale is taken from the first variable that holds text and then split into parts, which stay
 * empty when the name does not fit the pattern.
 */
#include "engine/system_info.h"

#include <cctype>
#include <cstdlib>
#include <unistd.h>

namespace veltrane::engine {

std::string_view VersionString() { return VELTRANE_VERSION; }

std::string_view PlatformName() { return "Linux"; }

std::uint64_t SystemMemoryMegabytes() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so the product fits where long has 32 bits: 4194304 pages of
    // 4096 bytes give 16384.
    return std::uint64_t(pages) * std::uint64_t(pageSize) / (1024 * 1024);
}

SystemLocale ParseLocale(std::string_view raw) {
    SystemLocale locale{std::string(raw), {}, {}};
    // language[_REGION][.charset][@modifier]
    std::string_view name = raw.substr(0, raw.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return locale;
    std::size_t split = name.find_first_of("_-");
    std::string_view language = name.substr(0, split);
    std::string_view region = split == std::string_view::npos ? std::string_view{} : name.substr(split + 1);
    auto letters = [](std::string_view s) {
        for (char c : s) {
            if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        }
        return true;
    };
    // One bad part empties both: "es_419" keeps its raw text but gets no language, while "en-us"
    // gives "en" and "US".
    if (language.empty() || !letters(language) || !letters(region)) return locale;
    for (char c : language) locale.language += char(std::tolower(static_cast<unsigned char>(c)));
    for (char c : region) locale.region += char(std::toupper(static_cast<unsigned char>(c)));
    return locale;
}

SystemLocale SystemLocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, but LC_ALL=C ends the search and hides LANG.
        if (const char* value = std::getenv(variable); value && *value) return ParseLocale(value);
    }
    return {};
}

}  // namespace veltrane::engine
