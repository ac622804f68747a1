#pragma once

#include <string_view>

#include "engine/system_info.h"

namespace veltrane::game {

// The interface language for the system's locale: "SC" Simplified Chinese, "TC" Traditional
// Chinese, "DE" German, "JP" Japanese, "EN" for every other language, a Chinese that names
// neither script nor region included.
std::string_view SystemLanguageCode(const engine::SystemLocale& locale);

// One of the five codes above.
bool IsLanguageCode(std::string_view code);

}  // namespace veltrane::game
