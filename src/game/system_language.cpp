/*
 * Maps the system's locale to an interface language code and checks a code against the same five.
 */
#include "game/system_language.h"

namespace veltrane::game {

std::string_view SystemLanguageCode(const engine::SystemLocale& locale) {
    if (locale.language == "de") return "DE";
    if (locale.language == "ja") return "JP";
    if (locale.language == "zh") {
        // Script names arrive in the region field too, so HANS and HANT are tested beside the
        // countries.
        const std::string& region = locale.region;
        if (region == "CN" || region == "SG" || region == "HANS") return "SC";
        if (region == "TW" || region == "HK" || region == "MO" || region == "HANT") return "TC";
    }
    return "EN";
}

bool IsLanguageCode(std::string_view code) {
    return code == "SC" || code == "TC" || code == "EN" || code == "DE" || code == "JP";
}

}  // namespace veltrane::game
