#pragma once

#include <cstdint>
#include <string_view>

namespace veltrane::game {
class GameContext;
}  // namespace veltrane::game

namespace veltrane::startup {

enum class UserType : std::int32_t { PC = 0, OverseasMobile = 1, ChinaMobile = 2 };

// The build's switches, set in the first scene before anything reads them, and what they make of
// the platform. A part of the game context for the whole run.
struct PlatformManager {
    bool IsInEdit = false;
    bool IsDevMode = false;
    bool OpenDayPause = false;
    bool ForceMobile = false;
    bool IsTapTapPlatform = false;
    bool DisableSteamInit = false;

    bool IsMobile = false;
    static constexpr bool IsV1_2Test = true;
    UserType userType = UserType::PC;
};

// Decides IsMobile and the user type from the platform and the switches (traced), and tells the
// state's switches.
void SetUpPlatform(game::GameContext& context, bool platformIsMobile);

// Where the first scene goes once every map is read.
std::string_view SceneAfterAuthor(const PlatformManager& platform, bool inDevelopmentEnvironment);

}  // namespace veltrane::startup
