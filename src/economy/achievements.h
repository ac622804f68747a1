#pragma once

#include "economy/economy_services.h"
#include "state/game_data.h"
#include "state/system_data.h"

#include <cstdint>
#include <string_view>

namespace veltrane::economy {

// The achievement pop-up: while it shows, no further achievement completes.
struct AchieveDisplay {
    bool IsDisplaying = false;
    std::string Name;
};

// The forty achievements of the installation, kept in the settings.
struct AchieveManager {
    // Remakes the settings' list from the catalogue, keeping only the saved completion flags
    // (the last saved entry of a name wins). A mobile platform has no leaderboard achievement.
    static void Init(state::SystemData& settings, bool isMobilePlatform);
    // The current measure of an achievement in the running city.
    static float GetProgress(std::string_view AchieveName, const state::GameData& city,
                             const state::SystemData& settings);
    // Completes the first incomplete achievement that is met, at most one per call, shows it and
    // writes the settings; nothing while a pop-up shows.
    static void CheckComplete(const state::GameData& city, state::SystemData& settings, AchieveDisplay& display,
                              const EconomyServices& services);
    static bool HaveComplete(const state::SystemData& settings, std::string_view AchieveName);
    static int32_t CountComplete(const state::SystemData& settings);
};

}  // namespace veltrane::economy
