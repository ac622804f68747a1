#include "startup/privacy_window.h"

#include "engine/log.h"
#include "engine/preferences.h"

namespace veltrane::startup {

bool HasAgreedToPrivacy(const engine::Preferences& preferences) {
    return preferences.GetInt(kPrivacyAgreedKey, 0) == 1;
}

bool SavePrivacyAgreement(engine::Preferences& preferences) {
    preferences.SetInt(kPrivacyAgreedKey, 1);
    if (std::optional<std::string> error = preferences.Save()) {
        engine::LogLine("the consent could not be stored: " + *error);
        return false;
    }
    return true;
}

}  // namespace veltrane::startup
