/*
 * Works out IsMobile from the platform and ForceMobile and copies it to game::PlatformSwitches;
 * SceneAfterAuthor reads the result, so SetUpPlatform has to run first.
 */
#include "startup/platform_manager.h"

#include "game/game_context.h"
#include "game/game_manager.h"
#include "game/trace.h"
#include "startup/scene_names.h"

#include <string>

namespace veltrane::startup {

void SetUpPlatform(game::GameContext& context, bool platformIsMobile) {
    PlatformManager& platform = context.Get<PlatformManager>();
    platform.IsMobile = platformIsMobile || platform.ForceMobile;
    game::Trace(context, platform.IsMobile ? "是移动平台" : "不是移动平台");
    // Off mobile, userType keeps the value it had, PC by default.
    if (platform.IsMobile) {
        platform.userType = platform.IsTapTapPlatform ? UserType::ChinaMobile : UserType::OverseasMobile;
    }
    game::Trace(context, "用户类型：" + std::to_string(static_cast<int>(platform.userType)));
    context.Get<game::PlatformSwitches>().IsMobile = platform.IsMobile;
}

std::string_view SceneAfterAuthor(const PlatformManager& platform, bool inDevelopmentEnvironment) {
    // Tested before IsMobile, so with both set the privacy scene is not chosen here.
    if (platform.IsTapTapPlatform) return inDevelopmentEnvironment ? kCoverScene : kTaptapScene;
    if (platform.IsMobile) return kPrivacyScene;
    return kCoverScene;
}

}  // namespace veltrane::startup
