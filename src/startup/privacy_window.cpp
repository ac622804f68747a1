/*
 * Reads and records the player's consent as an integer in the preferences.
 */
#include "startup/privacy_window.h"

#include "engine/preferences.h"

namespace veltrane::startup {

bool HasAgreedToPrivacy(const engine::Preferences& preferences) {
    // A key never stored reads as 0, and only exactly 1 counts as consent.
    return preferences.GetInt(kPrivacyAgreedKey, 0) == 1;
}

std::optional<std::string> SavePrivacyAgreement(engine::Preferences& preferences) {
    preferences.SetInt(kPrivacyAgreedKey, 1);
    if (std::optional<std::string> error = preferences.Save()) return "the consent could not be stored: " + *error;
    return std::nullopt;
}

}  // namespace veltrane::startup
